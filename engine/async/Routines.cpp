/*
 * Keeps started routines in one scheduler and drives them from wait to wait. Start wraps a
 * coroutine in a shared run, enters it in `all` and resumes it at once; at a wait, Await files the
 * run in one of three lists, and RunPass later checks that list and resumes what is due. StopRun
 * takes a run out for every ending seen here: a return, an error, a stop, or a lost host. A
 * stopped run may still sit in a wait list, so the passes test its flags before touching it.
 */
#include "engine/async/Routines.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/async/detail/AsyncRuntime.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using detail::RoutineRun;
using RunPtr = std::shared_ptr<RoutineRun>;

// Entries in `all` and in the wait lists share ownership, so a run dropped from `all` can live on
// until its list is next walked.
struct Scheduler {
    std::vector<RunPtr> all;
    // Waiting runs by the pass that checks them: Update, FixedUpdate, EndOfFrame.
    std::array<std::vector<RunPtr>, 3> lists;
    // Whether this engine's world tells us when a host stops being active and enabled.
    bool observing = false;
};

}  // namespace

struct Routines::State : Scheduler {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Routines::State);

namespace engine {

namespace {

Scheduler& RoutineScheduler() {
    return EngineModule<Routines::State>::Require();
}

// None also lands on 0 through the default, which is why RunPass tests for None separately after
// comparing the index.
std::size_t ListIndex(RoutineRun::Wait wait) {
    switch (wait) {
        case RoutineRun::Wait::FixedStep:
            return 1;
        case RoutineRun::Wait::EndOfFrame:
            return 2;
        default:
            return 0;
    }
}

// A watched host stops being active and enabled: its routines end there and then.
void HostDisabled(Component& host) {
    Routines::StopAll(&host);
}

bool HostAlive(const RoutineRun& run) {
    const Component* host = run.host.Get();
    return host != nullptr && !host->IsBeingDestroyed() && host->IsActiveAndEnabled();
}

// A coroutine must not be destroyed while it executes, so a running one is only flagged here and
// Resume calls again once control is back.
void StopRun(RoutineRun& run) {
    run.stopped = true;
    if (run.running) {
        return;  // the resume in progress finishes the job at the routine's next wait
    }
    run.ClearWait();
    if (run.root) {
        // The member is emptied before the frame is destroyed, so neither a nested stop from a
        // local's destructor nor ~RoutineRun destroys it twice.
        std::exchange(run.root, nullptr).destroy();
    }
    auto& all = RoutineScheduler().all;
    // Looked up only after the frame is gone, since destructors of the routine's locals may start
    // or stop other routines and shift the list.
    auto it = std::find_if(all.begin(), all.end(), [&](const RunPtr& p) { return p.get() == &run; });
    if (it != all.end()) {
        RunPtr keep = std::move(*it);  // the run outlives its removal from the list
        all.erase(it);
    }
}

void Resume(RoutineRun& run) {
    RunPtr keep = run.shared_from_this();
    // Must come before the resume: the routine sets up its next wait while it runs, and clearing
    // afterwards would wipe that wait.
    run.ClearWait();
    run.running = true;
    run.current.resume();
    run.running = false;
    if (run.error) {
        GuardedCall::Report(std::exchange(run.error, nullptr), run.host.Get(), "routine");
        run.finished = true;
    }
    // Catches a stop requested during the resume, even if the routine has already listed itself
    // for another wait; RunPass later skips that entry by its stopped flag.
    if (run.finished || run.stopped) {
        StopRun(run);
    }
}

bool IsDue(RoutineRun& run) {
    // A wait begun in frame 10 is first due in frame 11. The tests below short-circuit on this, so
    // predicates and instructions are not called in the starting frame.
    const bool nextFrame = Time::FrameCount() > run.frame;
    switch (run.wait) {
        case RoutineRun::Wait::Frame:
            return nextFrame;
        case RoutineRun::Wait::Seconds:
            return nextFrame && Clocks::Now(run.clock) + DeadlineSlack >= run.deadline;
        case RoutineRun::Wait::Predicate:
            // With `invert` set the wait ends when the predicate answers false, otherwise when it
            // answers true.
            return nextFrame && run.predicate() != run.invert;
        case RoutineRun::Wait::Instruction:
            return nextFrame && !run.instruction->KeepWaiting();
        case RoutineRun::Wait::Task:
            // No frame test here: a completed task can resume its routine in the same frame if the
            // pass is still to come.
            return run.task->IsCompleted();
        case RoutineRun::Wait::FixedStep:
        case RoutineRun::Wait::EndOfFrame:
            // Being in the batch is enough, because a wait begun during the pass goes into the
            // fresh list and is not seen until the next one.
            return true;
        case RoutineRun::Wait::None:
            return false;
    }
    return false;
}

}  // namespace

namespace detail {

RoutineRun::~RoutineRun() {
    if (root) {
        std::exchange(root, nullptr).destroy();
    }
}

void RoutineRun::Await(Wait kind) {
    wait = kind;
    frame = Time::FrameCount();
    RoutineScheduler().lists[ListIndex(kind)].push_back(shared_from_this());
}

void RoutineRun::ClearWait() {
    wait = Wait::None;
    predicate = nullptr;
    instruction = nullptr;
    keepAlive.reset();
    task.reset();
}

}  // namespace detail

RoutineHandle Routines::Start(Component* host, Routine routine) {
    if (host == nullptr) {
        Log::Error("A routine needs a host component; it was not started.");
        return {};
    }
    // Inside Awake (or an activation that has not reached the host yet) the host is on its way to
    // OnEnable; that is as good as enabled.
    if (host->IsBeingDestroyed() || !(host->IsActiveAndEnabled() || host->IsBeingEnabled())) {
        Log::Error(
            "A routine cannot start on '" + host->Name() + "': the component is not active and enabled.",
            host->Name());
        return {};
    }
    // Up to here a refusal leaves the coroutine with the `routine` parameter; from here this
    // function must pass the frame on to a run.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    detail::AsyncRuntime::EnsureInstalled();
    if (Scheduler& scheduler = RoutineScheduler(); !scheduler.observing) {
        scheduler.observing = true;
        World::AddDisableObserver(&HostDisabled);
    }
    World::Watch(*host);
    auto run = std::make_shared<RoutineRun>();
    run->host = Ref<Component>(host);
    run->root = handle;
    run->current = handle;
    handle.promise().run = run.get();
    // Listed before the first resume so that StopAll, or disabling the host from inside the
    // routine's opening stretch, already finds it.
    RoutineScheduler().all.push_back(run);
    Resume(*run);
    // The handle holds a weak reference, so it can already test false when the routine ended
    // before its first wait.
    return RoutineHandle(run);
}

void Routines::Stop(const RoutineHandle& routine) {
    if (RunPtr run = routine._run.lock()) {
        if (!run->stopped && !run->finished) {
            StopRun(*run);
        }
    }
}

void Routines::StopAll(const Component* host) {
    if (host == nullptr) {
        return;
    }
    // Matches are copied first because StopRun erases from `all`, which would invalidate the loop;
    // the copies also keep each run alive until its turn.
    std::vector<RunPtr> matches;
    for (const RunPtr& run : RoutineScheduler().all) {
        if (run->host.Get() == host) {
            matches.push_back(run);
        }
    }
    for (const RunPtr& run : matches) {
        StopRun(*run);
    }
}

bool Routines::IsRunning(const RoutineHandle& routine) {
    RunPtr run = routine._run.lock();
    return run && !run->stopped && !run->finished;
}

std::size_t Routines::CountOn(const Component* host) {
    return static_cast<std::size_t>(
        std::count_if(RoutineScheduler().all.begin(), RoutineScheduler().all.end(),
                      [host](const RunPtr& run) { return !run->stopped && run->host.Get() == host; }));
}

std::size_t Routines::Count() {
    return RoutineScheduler().all.size();
}

void Routines::RunPass(LoopTiming timing) {
    std::size_t index = 0;
    switch (timing) {
        case LoopTiming::Update:
            index = 0;
            break;
        case LoopTiming::FixedUpdate:
            index = 1;
            break;
        case LoopTiming::EndOfFrame:
            index = 2;
            break;
        case LoopTiming::LateUpdate:
            return;
    }
    auto& list = RoutineScheduler().lists[index];
    if (list.empty()) {
        return;
    }
    std::vector<RunPtr> batch;
    // Emptying the list first lets resumed routines wait on the same timing again without being
    // visited twice in one pass.
    batch.swap(list);
    std::vector<RunPtr> kept;
    for (RunPtr& run : batch) {
        // A run is listed once per wait; anything else here is a leftover of a stopped run.
        if (run->stopped || run->finished || ListIndex(run->wait) != index ||
            run->wait == RoutineRun::Wait::None) {
            continue;
        }
        if (!HostAlive(*run)) {
            StopRun(*run);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*run);
        } catch (...) {
            // A throwing predicate or instruction ends only its own routine, and the rest of the
            // batch still runs.
            GuardedCall::Report(std::current_exception(), run->host.Get(), "routine");
            StopRun(*run);
            continue;
        }
        if (due) {
            Resume(*run);
        } else {
            kept.push_back(std::move(run));
        }
    }
    // Runs that started waiting during the pass were listed after the ones still waiting.
    std::move(list.begin(), list.end(), std::back_inserter(kept));
    // With A, B and C listed and only B due, a B that waits on this timing again leaves A, C, B.
    list.swap(kept);
}

}  // namespace engine
