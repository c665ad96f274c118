#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/RoutineWaits.h"
#include "engine/async/Task.h"
#include "engine/async/detail/RoutineRun.h"
#include "engine/scene/Time.h"

namespace engine {

// A routine: a coroutine that runs on a host component across frames (`Routine Blink() { ...
// co_await WaitForSeconds(0.2f); ... }`), started with Routines::Start. It waits on the waits of
// RoutineWaits.h, on an IYieldInstruction, on a Task, or on another Routine (which then runs inside
// it, as part of the same routine). It does nothing until started; a Routine that is never started
// is simply destroyed. Move-only; owns its coroutine frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(_handle); }
    Handle Release() noexcept { return std::exchange(_handle, nullptr); }

private:
    void Reset() {
        if (_handle) {
            std::exchange(_handle, nullptr).destroy();
        }
    }
    Handle _handle;
};

struct Routine::promise_type {
    detail::RoutineRun* run = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept {
        struct Final {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) const noexcept {
                promise_type& p = self.promise();
                // A nested routine hands control back to its parent; the outermost ends the run.
                if (p.parent && !p.run->error) {
                    return p.parent;
                }
                p.run->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        return Final{};
    }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { run->error = std::current_exception(); }

    // --- What a routine may await ----------------------------------------------------------------
    struct Suspend {
        detail::RoutineRun* run;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> self) const noexcept { run->current = self; }
        void await_resume() const noexcept {}
    };
    Suspend Wait(detail::RoutineRun::Wait kind) {
        run->Await(kind);
        return Suspend{run};
    }

    Suspend await_transform(const WaitForSeconds& wait) {
        run->clock = wait.clock;
        run->deadline = Clocks::Now(wait.clock) + static_cast<double>(wait.seconds);
        return Wait(detail::RoutineRun::Wait::Seconds);
    }
    Suspend await_transform(WaitForNextFrame) { return Wait(detail::RoutineRun::Wait::Frame); }
    Suspend await_transform(WaitForFixedUpdate) { return Wait(detail::RoutineRun::Wait::FixedStep); }
    Suspend await_transform(WaitForEndOfFrame) { return Wait(detail::RoutineRun::Wait::EndOfFrame); }
    Suspend await_transform(WaitUntil wait) {
        run->predicate = std::move(wait.predicate);
        run->invert = false;
        return Wait(detail::RoutineRun::Wait::Predicate);
    }
    Suspend await_transform(WaitWhile wait) {
        run->predicate = std::move(wait.predicate);
        run->invert = true;
        return Wait(detail::RoutineRun::Wait::Predicate);
    }
    Suspend await_transform(IYieldInstruction& instruction) {
        run->instruction = &instruction;
        return Wait(detail::RoutineRun::Wait::Instruction);
    }
    template <class I>
    requires std::is_base_of_v<IYieldInstruction, I> Suspend await_transform(std::shared_ptr<I> instruction) {
        run->instruction = instruction.get();
        run->keepAlive = std::move(instruction);
        return Wait(detail::RoutineRun::Wait::Instruction);
    }

    // A task: polled once a frame; its error (or cancellation) is rethrown into the routine.
    template <class T>
    auto await_transform(Task<T> task) {
        struct TaskWait {
            detail::RoutineRun* run;
            Task<T> task;
            bool await_ready() const noexcept { return task.IsCompleted(); }
            void await_suspend(std::coroutine_handle<> self) {
                run->task = task.State();
                run->Await(detail::RoutineRun::Wait::Task);
                run->current = self;
            }
            decltype(auto) await_resume() const { return task.Result(); }
        };
        return TaskWait{run, std::move(task)};
    }

    // A nested routine runs at once, inside this one, until its first wait.
    auto await_transform(Routine child) {
        struct Nested {
            detail::RoutineRun* run;
            Routine child;
            Handle handle;
            bool await_ready() const noexcept { return !handle; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) noexcept {
                handle.promise().run = run;
                handle.promise().parent = self;
                return handle;
            }
            void await_resume() const noexcept {}
        };
        Handle handle = child._handle;
        return Nested{run, std::move(child), handle};
    }
};

}  // namespace engine
