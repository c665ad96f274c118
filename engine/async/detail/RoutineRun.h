#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/async/LoopTiming.h"
#include "engine/async/TimeClock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class IYieldInstruction;
}

namespace engine::detail {

class TaskStateBase;

// One started routine: its host, the coroutine chain (the root owns nested routines through their
// awaits), and what the innermost frame waits for. Owned by the routine scheduler.
struct RoutineRun : std::enable_shared_from_this<RoutineRun> {
    enum class Wait : std::uint8_t {
        None,
        Frame,
        Seconds,
        Predicate,
        Instruction,
        Task,
        FixedStep,
        EndOfFrame
    };

    Ref<Component> host;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;

    Wait wait = Wait::None;
    TimeClock clock = TimeClock::Scaled;
    bool invert = false;  // WaitWhile
    double deadline = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<void> keepAlive;
    IYieldInstruction* instruction = nullptr;
    std::shared_ptr<TaskStateBase> task;
    std::exception_ptr error;

    bool running = false;
    bool stopped = false;
    bool finished = false;

    ~RoutineRun();
    // Records the wait and queues the run on the pass that checks it.
    void Await(Wait kind);
    void ClearWait();
};

}  // namespace engine::detail
