#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/IPlayable.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::AppEngine {

// Finishes after a number of seconds of loop time, through a one-shot timer made when it runs (-1 means
// the TIMER loop). Pause and Play stop and resume the timer's counting. A zero wait finishes inside Run.
class WaitFuture final : public Futures::Future, public IPlayable {
public:
    WaitFuture() = default;
    explicit WaitFuture(float sec, int engineTimerLoop = -1) : _sec(sec), _engineTimerLoop(engineTimerLoop) {}
    ~WaitFuture() override;

    // Sets the wait again, for reuse; returns the future itself.
    std::shared_ptr<WaitFuture> Initialize(float sec, int engineTimerLoop = -1);

    void Pause() override;
    void Play() override;

    float sec() const { return _sec; }
    const std::shared_ptr<Timer>& waitTimer() const { return _waitTimer; }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnTimer() { Complete(false); }

    float _sec = 0.0f;
    int _engineTimerLoop = -1;
    std::shared_ptr<Timer> _waitTimer;
};

}  // namespace Basement::ZuvekFramework::AppEngine
