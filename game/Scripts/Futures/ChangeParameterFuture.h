#pragma once

#include <functional>

#include "engine/base/Delegate.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

// Drives a value reached through a getter and a setter (a material value of a button image, a volume)
// to a target over a duration, on the UPDATE loop. The base keeps the clock and the end; a subclass
// supplies the per-frame rule in OnUpdateInternal. A finished run sets the target exactly; a cancelled
// one leaves the last value written. Whatever the getter and setter capture must tolerate going away.
template <class T>
class ChangeParameterFuture : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using GetterFunction = engine::Delegate<T()>;
    using SetterFunction = engine::Delegate<void(T)>;

    static inline const std::equal_to<T> DefaultCompare{};

    // Elapsed time over duration, not clamped.
    float Progress() const { return TimeElapsed / Duration; }
    T Value() const { return Getter(); }
    void SetValue(const T& value) { Setter(value); }

    bool EqualTo(const T& target) { return Compare(Value(), target); }

protected:
    ChangeParameterFuture(GetterFunction getter, SetterFunction setter, T targetValue, float duration)
        : Getter(std::move(getter)),
          Setter(std::move(setter)),
          TargetValue(targetValue),
          Duration(duration) {}

    virtual bool Compare(const T& val1, const T& val2) { return DefaultCompare(val1, val2); }
    virtual void OnRunInternal() {}
    virtual bool UpdateCheckMustComplete() { return false; }
    virtual bool UpdateCheckMustCancel() { return false; }
    virtual void OnUpdateInternal(bool& completed) = 0;

    void OnRun() override {
        // A replay after Reuse starts over.
        TimeElapsed = 0.0f;
        InitialValue = Value();
        if (engine::Mathf::Approximately(Duration, 0.0f)) {
            Complete(false);
            return;
        }
        LoopOn(Basement::ZuvekFramework::AppEngine::Loops::UPDATE,
               Action(this, &ChangeParameterFuture::UpdateStep), false);
        Play();
    }

    void OnComplete() override {
        if (isDone()) {
            SetValue(TargetValue);
        }
    }

    GetterFunction Getter;
    SetterFunction Setter;
    T TargetValue;
    float Duration;
    float TimeElapsed = 0.0f;
    T InitialValue{};

private:
    void UpdateStep() {
        if (UpdateCheckMustComplete()) {
            Complete(false);
            return;
        }
        if (UpdateCheckMustCancel()) {
            Cancel();
            return;
        }
        TimeElapsed += engine::Time::DeltaTime();
        bool completed = false;
        OnUpdateInternal(completed);
        if (completed || TimeElapsed >= Duration) {
            Complete(false);
        }
    }
};

}  // namespace Futures
