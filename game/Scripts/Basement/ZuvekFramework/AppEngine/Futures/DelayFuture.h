#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/IPlayable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::AppEngine {

// Runs another future after a delay and is done when that future is done. It owns the delayed future:
// cancelling the delay cancels it; the delayed future's own cancellation does not finish the delay.
// Pause and Play act on the waiting only.
class DelayFuture final : public Futures::Future, public IPlayable {
public:
    DelayFuture() = default;
    DelayFuture(float delay, Futures::IFuturePtr delayedFuture)
        : _delay(delay), _delayedFuture(std::move(delayedFuture)) {}
    ~DelayFuture() override;

    std::shared_ptr<DelayFuture> Initialize(float delay, Futures::IFuturePtr delayedFuture);

    void Pause() override;
    void Play() override;

    float delay() const { return _delay; }
    const Futures::IFuturePtr& delayedFuture() const { return _delayedFuture; }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnTimer();
    void OnDelayedDone(Futures::IFuture*) { Complete(false); }
    Futures::FutureListener DoneListener() {
        return Futures::FutureListener(this, &DelayFuture::OnDelayedDone);
    }

    float _delay = 0.0f;
    Futures::IFuturePtr _delayedFuture;
    std::shared_ptr<Timer> _timer;
};

}  // namespace Basement::ZuvekFramework::AppEngine
