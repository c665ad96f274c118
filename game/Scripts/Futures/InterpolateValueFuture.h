#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

// Hands (start, end, fraction, itself) to a callback on every UPDATE pass for a duration, leaving the
// rule to the callback (the sound fades of the mixer). The per-frame fraction is always below 1; the
// finish, done or cancelled, calls the callback once more with exactly 1. The callback must tolerate its
// target going away.
template <class T>
class InterpolateValueFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using Method =
        engine::Delegate<void(T start, T end, float fraction, Basement::ZuvekFramework::Futures::IFuture*)>;

    InterpolateValueFuture(Method method_, T startValue, T endValue, float duration)
        : method(std::move(method_)), _startValue(startValue), _endValue(endValue), _duration(duration) {}

    const T& StartValue() const { return _startValue; }
    const T& EndValue() const { return _endValue; }
    float Duration() const { return _duration; }
    // Elapsed seconds (not a fraction).
    float Progress() const { return _progress; }

protected:
    void SetProgress(float progress) { _progress = progress; }

    void OnRun() override {
        // A replay after Reuse starts over.
        _progress = 0.0f;
        if (engine::Mathf::Approximately(_duration, 0.0f)) {
            Complete(false);
            return;
        }
        LoopOn(Basement::ZuvekFramework::AppEngine::Loops::UPDATE,
               Action(this, &InterpolateValueFuture::UpdateStep), false);
        Play();
    }

    void OnComplete() override { method(_startValue, _endValue, 1.0f, this); }

private:
    void UpdateStep() {
        _progress += engine::Time::DeltaTime();
        const float f = _progress / _duration;
        if (f >= 1.0f) {
            Complete(false);
            return;
        }
        method(_startValue, _endValue, f, this);
    }

    Method method;
    T _startValue;
    T _endValue;
    float _duration;
    float _progress = 0.0f;
};

}  // namespace Futures
