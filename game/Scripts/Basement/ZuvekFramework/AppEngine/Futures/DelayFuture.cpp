/*
 * Chains a timer to another future: OnRun listens to that future and starts the timer, OnTimer
 * runs it, and its Done listener completes this one. OnComplete then releases both.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/DelayFuture.h"

#include <utility>

namespace Basement::ZuvekFramework::AppEngine {

// The timer and the delayed future hold callbacks into this object, so both are cut off before it
// goes.
DelayFuture::~DelayFuture() {
    if (_timer) {
        _timer->Drop();
    }
    if (_delayedFuture) {
        _delayedFuture->RemoveListener(DoneListener());
    }
}

std::shared_ptr<DelayFuture> DelayFuture::Initialize(float delay, Futures::IFuturePtr delayedFuture) {
    _delay = delay;
    _delayedFuture = std::move(delayedFuture);
    return Cast<DelayFuture>();
}

void DelayFuture::OnRun() {
    if (_delayedFuture) {
        _delayedFuture->AddListener(Futures::FutureCompletionState::Done, DoneListener());
    }
    auto timer = Timer::Create(_delay, Timer::Action(this, &DelayFuture::OnTimer), nullptr, true, -1);
    // If this future finished while the timer was being made, OnComplete has already run and would
    // not clear a timer stored now.
    if (!isDone() && !isCancelled()) {
        _timer = std::move(timer);
    }
}

void DelayFuture::OnTimer() {
    // The local copy keeps the future alive during Run, since its completion empties the member.
    if (auto delayed = _delayedFuture) {
        delayed->Run();
    }
}

void DelayFuture::OnComplete() {
    // The listener goes before Cancel, so cancelling cannot call back here.
    auto delayed = std::exchange(_delayedFuture, nullptr);
    if (delayed) {
        delayed->RemoveListener(DoneListener());
        if (isCancelled()) {
            delayed->Cancel();
        }
    }
    if (auto timer = std::exchange(_timer, nullptr)) {
        timer->Drop();
    }
    _delay = 0.0f;
}

void DelayFuture::Pause() {
    if (_timer) {
        _timer->Pause();
    }
}

void DelayFuture::Play() {
    if (_timer) {
        _timer->Resume();
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
