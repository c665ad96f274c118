/*
 * Keeps a tracking status and completes the start-up step around it without showing the user a
 * request. InitializeService wraps the queue's completion and passes it to Initialize, whose
 * one-shot handler stores the answer, unsubscribes itself and only then calls back. The two events
 * are static and so shared by every instance, while the status belongs to each object.
 */
#include "game/MaxPlugin/Runtime/Scripts/Tracking/AtTrackingManager.h"

#include <memory>

#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Max {

engine::Event<AtTrackingManager::Status>& AtTrackingManager::OnAuthorizationRequestDone() {
    static engine::Event<Status> event;
    return event;
}

engine::Event<AtTrackingManager::Status>& AtTrackingManager::OnAuthorizationStatusChange() {
    static engine::Event<Status> event;
    return event;
}

void AtTrackingManager::ResetEvents() {
    OnAuthorizationRequestDone() = engine::Event<Status>();
    OnAuthorizationStatusChange() = engine::Event<Status>();
}

void AtTrackingManager::SetAuthorizationStatus(Status value) {
    // An empty status differs from a stored NotDetermined: the first NotDetermined still raises
    // the change event, although AuthorizationStatus() reads the same before and after; a second
    // one is dropped here.
    if (status && *status == value) {
        return;
    }
    status = value;
    OnAuthorizationStatusChange().Invoke(value);
}

void AtTrackingManager::InitializeService(
    General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>) {
    Initialize(engine::Delegate<void()>([this, onCompleteCallback] {
        General::Scheduler::Instance()->CallMethodFromMainThread(this, onCompleteCallback);
    }));
}

void AtTrackingManager::Initialize(engine::Delegate<void()> callback) {
    // The handler holds only a weak pointer to itself, since a shared one would form a cycle and
    // never be freed.
    auto handler = std::make_shared<engine::Delegate<void(Status)>>();
    *handler = engine::Delegate<void(Status)>([this, weak = std::weak_ptr(handler), callback](Status answer) {
        SetAuthorizationStatus(answer);
        if (auto self = weak.lock()) {
            OnAuthorizationRequestDone().Remove(*self);
        }
        if (callback) {
            callback();
        }
    });
    OnAuthorizationRequestDone().Add(*handler);
    // Nothing to ask on this platform: the request is done at once.
    (*handler)(Status::NotDetermined);
}

}  // namespace Modules::Max

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Max::AtTrackingManager::ResetEvents);

}  // namespace
