/*
 * Turns a timer's firing into the completion of a future. The timer is held only while the wait is
 * running, so the finish, the destructor, Pause and Play all test the pointer first.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"

#include <utility>

namespace Basement::ZuvekFramework::AppEngine {

WaitFuture::~WaitFuture() {
    // The timer's action is bound to this object, so the timer must be dropped before the object
    // goes.
    if (_waitTimer) {
        _waitTimer->Drop();
    }
}

std::shared_ptr<WaitFuture> WaitFuture::Initialize(float sec, int engineTimerLoop) {
    _sec = sec;
    _engineTimerLoop = engineTimerLoop;
    return Cast<WaitFuture>();
}

void WaitFuture::OnRun() {
    auto timer =
        Timer::Create(_sec, Timer::Action(this, &WaitFuture::OnTimer), nullptr, true, _engineTimerLoop);
    // A zero wait has already fired and finished the future inside Create.
    if (!isDone() && !isCancelled()) {
        _waitTimer = std::move(timer);
    }
}

void WaitFuture::OnComplete() {
    // The member is emptied before the drop, so code reached from Drop finds no timer here.
    if (auto timer = std::exchange(_waitTimer, nullptr)) {
        timer->Drop();
    }
}

void WaitFuture::Pause() {
    if (_waitTimer) {
        _waitTimer->Pause();
    }
}

void WaitFuture::Play() {
    if (_waitTimer) {
        _waitTimer->Resume();
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
