#pragma once

#include <functional>
#include <vector>

#include "engine/async/RoutineHandle.h"

namespace engine {
class AsyncOperation;
class WebRequest;
}  // namespace engine

// Runs loading operations, downloads and step functions as routines on the shared routine host,
// with a completion callback. Each is checked at once, in the frame it is started, then once a frame.
class AsyncOperationExtension {
public:
    // `moveNext` is advanced once a frame until it answers false (an enumerator's MoveNext).
    static engine::RoutineHandle StartRoutine(std::function<bool()> moveNext, std::function<void()> onFinish);
    static engine::RoutineHandle StartRoutine(const engine::AsyncOperation& operation,
                                              std::function<void()> onFinish);
    static engine::RoutineHandle StartRoutine(const engine::WebRequest& request,
                                              std::function<void()> onFinish);
    static void StopRoutine(const engine::RoutineHandle& handle);

    // Handles of the routines started here that are still running.
    static const std::vector<engine::RoutineHandle>& AllRoutines();

private:
    static engine::RoutineHandle Track(engine::RoutineHandle handle);
    static std::vector<engine::RoutineHandle>& allRoutines();
};
