#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineRun;
}

// Names a started routine so it can be stopped; empty when the start was refused. Stays safe to
// use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const noexcept { return !_run.expired(); }

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRun> run) : _run(std::move(run)) {}
    std::weak_ptr<detail::RoutineRun> _run;
};

}  // namespace engine
