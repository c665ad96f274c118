/*
 * Ties a future's finish to its place in the engine loops. The constructor points the transit's
 * hooks at the virtual On methods and registers a finalize listener that calls Drop, so the end of
 * the future also ends its loop work. Drop and Reuse both decide by the transit's dropped state;
 * no second flag is kept here.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

FutureBehaviour::FutureBehaviour() : _controlLoopTransit(std::make_unique<ControlLoopTransit>()) {
    _controlLoopTransit->onPlay = engine::Delegate<void()>(this, &FutureBehaviour::OnPlay);
    _controlLoopTransit->onInitialize = engine::Delegate<void()>(this, &FutureBehaviour::OnInitialize);
    _controlLoopTransit->onUninitialize = engine::Delegate<void()>(this, &FutureBehaviour::OnUninitialize);
    _controlLoopTransit->onPause = engine::Delegate<void()>(this, &FutureBehaviour::OnPause);
    AddListenerOnFinalize(Futures::FutureListener(this, &FutureBehaviour::DropOnFinalize));
}

FutureBehaviour::~FutureBehaviour() {
    // The hooks are bound to this object, which is going away.
    _controlLoopTransit->onPlay = nullptr;
    _controlLoopTransit->onInitialize = nullptr;
    _controlLoopTransit->onUninitialize = nullptr;
    _controlLoopTransit->onPause = nullptr;
    // Dependants tied to this future must not outlive it with a pointer to it.
    _onDrop.RaiseAndClear(this);
}

void FutureBehaviour::LoopOn(int loopType, Action action, bool callNow) {
    _controlLoopTransit->LoopOn(loopType, std::move(action), callNow);
}

void FutureBehaviour::Drop() {
    // WaitFramesFuture, for one, drops in OnComplete and again through the finalize listener; the
    // later call stops here.
    if (_controlLoopTransit->dropped()) {
        return;
    }
    _controlLoopTransit->Drop();
    _onDrop.RaiseAndClear(this);
}

bool FutureBehaviour::Reuse() {
    if (!_controlLoopTransit->dropped()) {
        return false;
    }
    _controlLoopTransit->Reuse();
    // Unlike the false above, this one comes after the loop side was revived: the future had not
    // finished, so its flags and listener are left as they are.
    if (!isDone() && !isCancelled()) {
        return false;
    }
    _isCancelled = false;
    _isDone = false;
    _isRun = false;
    AddListenerOnFinalize(Futures::FutureListener(this, &FutureBehaviour::DropOnFinalize));
    return true;
}

}  // namespace Basement::ZuvekFramework::AppEngine
