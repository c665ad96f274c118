/*
 * Turns anything that can be polled into a routine on the host from SharedBehaviour::Instance().
 * The StartRoutine overloads differ only in the test they hand to WaitUntilDone; Track then files
 * the handle in one list shared by the whole program. Ended routines do not remove themselves: the
 * list is swept whenever a routine is started or stopped or the list is read.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/AsyncOperationExtension.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/async/Routines.h"
#include "engine/base/AsyncOperation.h"
#include "engine/net/WebRequest.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SharedBehaviour.h"

namespace {

using Modules::General::HelperClasses::SharedBehaviour;

// `done` is tested at once and then once a frame; the callback runs once it answers true.
engine::Routine WaitUntilDone(std::function<bool()> done, std::function<void()> onFinish) {
    while (!done()) {
        co_await engine::WaitForNextFrame{};
    }
    // An empty callback is allowed and means nobody waits for the end.
    if (onFinish) {
        onFinish();
    }
}

void DropFinished(std::vector<engine::RoutineHandle>& routines) {
    std::erase_if(routines,
                  [](const engine::RoutineHandle& handle) { return !engine::Routines::IsRunning(handle); });
}

}  // namespace

std::vector<engine::RoutineHandle>& AsyncOperationExtension::allRoutines() {
    static std::vector<engine::RoutineHandle> routines;
    return routines;
}

// The result refers to the live list, so starting or stopping routines while iterating over it can
// invalidate the iterators; copy it first.
const std::vector<engine::RoutineHandle>& AsyncOperationExtension::AllRoutines() {
    DropFinished(allRoutines());
    return allRoutines();
}

engine::RoutineHandle AsyncOperationExtension::StartRoutine(std::function<bool()> moveNext,
                                                            std::function<void()> onFinish) {
    // moveNext answers true while work remains, but WaitUntilDone expects true at the end, hence
    // the negation.
    auto step = [moveNext = std::move(moveNext)] { return !moveNext(); };
    return Track(engine::Routines::Start(SharedBehaviour::Instance(),
                                         WaitUntilDone(std::move(step), std::move(onFinish))));
}

engine::RoutineHandle AsyncOperationExtension::StartRoutine(const engine::AsyncOperation& operation,
                                                            std::function<void()> onFinish) {
    // Only the address goes into the routine, so the operation must outlive it.
    const engine::AsyncOperation* watched = &operation;
    return Track(
        engine::Routines::Start(SharedBehaviour::Instance(),
                                WaitUntilDone([watched] { return watched->IsDone(); }, std::move(onFinish))));
}

engine::RoutineHandle AsyncOperationExtension::StartRoutine(const engine::WebRequest& request,
                                                            std::function<void()> onFinish) {
    // As with an operation, the request must stay alive while the routine polls it.
    const engine::WebRequest* watched = &request;
    return Track(
        engine::Routines::Start(SharedBehaviour::Instance(),
                                WaitUntilDone([watched] { return watched->IsDone(); }, std::move(onFinish))));
}

engine::RoutineHandle AsyncOperationExtension::Track(engine::RoutineHandle handle) {
    // Finished routines are forgotten, so the list holds only what still runs.
    DropFinished(allRoutines());
    // A condition already met can end the routine during Start, so such a handle is returned but
    // not listed.
    if (engine::Routines::IsRunning(handle)) {
        allRoutines().push_back(handle);
    }
    return handle;
}

void AsyncOperationExtension::StopRoutine(const engine::RoutineHandle& handle) {
    // Routine handles cannot be compared, so a running handle is stopped wherever it was started;
    // an ended or empty one changes nothing.
    if (engine::Routines::IsRunning(handle)) {
        engine::Routines::Stop(handle);
    }
    DropFinished(allRoutines());
}
