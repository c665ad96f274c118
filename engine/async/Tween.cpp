/*
 * Plays a tween from its delay through its loops to completion and death. Advance adds up time and
 * calls GoTo, while Seek places a tween at a given time within a sequence and can also move it
 * backwards. Both call Begin on first use, turn the position into a loop number and a fraction,
 * and draw through RenderAt, which applies the ease and calls the subclass's Render. Callbacks may
 * kill or pause the tween, so GoTo tests the flags again after running them. The setters return
 * shared_from_this, so a tween must be owned by a shared_ptr.
 */
#include "engine/async/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Sequence.h"
#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// Set while a tween completes without callbacks, so nested tweens and sequence callbacks stay quiet.
int mutedCallbacks = 0;

// Counts instead of setting a flag, so nested scopes add up and callbacks return only when the
// outermost one ends. `active` makes the destructor undo exactly what the constructor did.
struct MuteCallbacks {
    explicit MuteCallbacks(bool mute) : active(mute) { mutedCallbacks += active ? 1 : 0; }
    ~MuteCallbacks() { mutedCallbacks -= active ? 1 : 0; }
    bool active;
};

}  // namespace

// A negative duration becomes 0, which GoTo treats as finished at its first call.
Tween::Tween(float duration)
    : _duration(std::max(0.0, static_cast<double>(duration))), _createdFrame(Time::FrameCount()) {}

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    _easeParameter = std::numeric_limits<float>::quiet_NaN();
    _easePeriod = std::numeric_limits<float>::quiet_NaN();
    // RenderAt prefers a curve whenever there is one, so a leftover curve would hide the new ease.
    _curve.reset();
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease, float parameter, float period) {
    // Comes first because it resets the parameter and period set below.
    SetEase(ease);
    _easeParameter = parameter;
    _easePeriod = period;
    return shared_from_this();
}

TweenPtr Tween::SetEase(AnimationCurve curve) {
    _ease = Ease::Custom;
    _curve = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    _delay = std::max(0.0, static_cast<double>(seconds));
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and 0 means one loop: -5 becomes -1, 0 becomes 1.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return shared_from_this();
}

TweenPtr Tween::SetClock(TimeClock clock) {
    _clock = clock;
    return shared_from_this();
}

TweenPtr Tween::SetId(TweenId id) {
    _id = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(ObjectRef target) {
    _target = target;
    // Remembered apart from the reference, so TargetAlive can tell a tween that never had a target
    // from one whose target is gone.
    _hasTarget = static_cast<bool>(target);
    return shared_from_this();
}

TweenPtr Tween::SetCompleteOnTargetDestroyed(bool complete) {
    _completeOnTargetDestroyed = complete;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetSpeedBased(bool speedBased) {
    _speedBased = speedBased;
    return shared_from_this();
}

void Tween::Begin() {
    _started = true;
    Startup();
    if (_speedBased) {
        // The duration given was a speed; the distance is known now that the start was read.
        const double distance = Distance();
        // A distance of 10 at speed 2 gives 5 seconds, and speed 0 gives duration 0. A negative
        // distance means there is none, and the duration stays as given.
        if (distance >= 0.0) {
            _duration = _duration > 0.0 ? distance / _duration : 0.0;
        }
    }
}

TweenPtr Tween::SetRelative(bool) {
    return shared_from_this();
}

TweenPtr Tween::From() {
    return shared_from_this();
}

TweenPtr Tween::OnStart(Callback callback) {
    _onStart = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback callback) {
    _onStepComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback callback) {
    _onKill = std::move(callback);
    return shared_from_this();
}

void Tween::RunCallback(const Callback& callback) {
    if (callback && mutedCallbacks == 0) {
        // A callback may drop the last outside reference to this tween; keep it alive meanwhile.
        auto self = shared_from_this();
        GuardedCall::Invoke("Tween callback", callback);
    }
}

void Tween::Kill(bool complete) {
    // Inside a sequence the tween cannot be killed or completed on its own.
    if (_killed || _sequence != nullptr) {
        return;
    }
    if (complete) {
        Complete(true);
    }
    // Still needed after Complete, which leaves the tween alive when auto-kill is off and does
    // nothing for endless loops. If it is already dead, this returns at once.
    MarkKilled();
}

void Tween::Complete(bool withCallbacks) {
    if (_killed || _completed || _sequence != nullptr || _loops < 0) {
        return;
    }
    auto self = shared_from_this();
    MuteCallbacks mute(!withCallbacks);
    if (!_started) {
        Begin();
        RunCallback(_onStart);
    }
    // Must follow Begin, which may replace the duration of a speed-based tween. With delay 1,
    // duration 0.5 and 3 loops, the position becomes 1.5 and the elapsed time 2.5.
    _position = _duration * _loops;
    _elapsed = _delay + _position;
    RenderAt(1.0, _loops - 1);
    Finish(withCallbacks);
}

void Tween::Pause() {
    _paused = true;
}

void Tween::Play() {
    _paused = false;
}

void Tween::MarkKilled() {
    if (_killed) {
        return;
    }
    // Set before the callback, so a Kill from inside OnKill returns at once. OnKill bypasses
    // RunCallback and therefore runs even while callbacks are muted.
    _killed = true;
    if (_onKill) {
        auto self = shared_from_this();
        GuardedCall::Invoke("Tween callback", _onKill);
    }
}

void Tween::Finish(bool withCallbacks) {
    _completed = true;
    if (withCallbacks) {
        // Reports the last loop; GoTo has reported only the ones before it.
        RunCallback(_onStepComplete);
        RunCallback(_onComplete);
    }
    if (_autoKill && _sequence == nullptr) {
        MarkKilled();
    }
}

bool Tween::Advance(double delta) {
    if (_killed) {
        return false;
    }
    if (_paused || _completed) {
        // Paused and completed tweens are still alive, so they return true without gaining any
        // time.
        return true;
    }
    _elapsed += delta;
    if (_elapsed + DeadlineSlack < _delay) {
        return true;
    }
    // Time beyond the delay counts as play: delay 1 and elapsed 1.25 give position 0.25. The lower
    // bound is needed because the slack can let a tween in just before its delay is over.
    GoTo(std::max(0.0, _elapsed - _delay));
    return !_killed;
}

void Tween::GoTo(double position) {
    _position = position;
    if (!_started) {
        Begin();
        RunCallback(_onStart);
        if (_killed) {
            return;
        }
    }
    int loop = 0;
    double fraction = 1.0;
    bool done = false;
    // Kept apart to avoid dividing by zero; an endless tween of zero duration ends here too.
    if (_duration <= 0.0) {
        loop = std::max(0, _loops - 1);
        done = true;
    } else if (_loops < 0) {
        loop = static_cast<int>(std::floor(position / _duration));
        fraction = (position - loop * _duration) / _duration;
    } else if (position + DeadlineSlack >= _duration * _loops) {
        loop = _loops - 1;
        done = true;
    } else {
        // With duration 2 and position 5, this is loop 2 at fraction 0.5.
        loop = static_cast<int>(std::floor(position / _duration));
        fraction = (position - loop * _duration) / _duration;
    }
    // A long frame may pass several loops, and each gets its own OnStepComplete. If a callback
    // pauses the tween, the loops already counted are not reported again later.
    while (_completedLoops < loop) {
        ++_completedLoops;
        RunCallback(_onStepComplete);
        if (_killed || _paused) {
            return;
        }
    }
    RenderAt(fraction, loop);
    RunCallback(_onUpdate);
    if (done && !_killed) {
        Finish(true);
    }
}

double Tween::SpanInSequence() const {
    // An endless tween counts as one loop here. Delay 0.5, duration 2 and 3 loops give 6.5.
    return _delay + _duration * std::max(1, _loops);
}

void Tween::Seek(double time) {
    // Before its delay is over, an unstarted tween has shown nothing yet. One that has started
    // goes on, so that seeking back draws its start again.
    if (_killed || (time < _delay && !_started)) {
        return;
    }
    if (!_started) {
        Begin();
        RunCallback(_onStart);
    }
    const int loops = std::max(1, _loops);
    const double span = _duration * loops;
    const double position = std::clamp(time - _delay, 0.0, span);
    _position = position;
    const bool done = position + DeadlineSlack >= span;
    int loop = loops - 1;
    double fraction = 1.0;
    if (!done && _duration > 0.0) {
        loop = static_cast<int>(std::floor(position / _duration));
        fraction = (position - loop * _duration) / _duration;
    }
    RenderAt(fraction, loop);
    RunCallback(_onUpdate);
    // OnComplete runs once per arrival at the end; moving back before the end clears the flag, so
    // the next arrival runs it again.
    if (done && !_completed) {
        _completed = true;
        RunCallback(_onComplete);
    } else if (!done) {
        _completed = false;
    }
}

void Tween::RenderAt(double fraction, int loop) {
    double f = fraction;
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) {
        // Reversed before easing, so the backward loop retraces the same curve: fraction 0.25 of
        // loop 1 becomes 0.75. A yoyo with 2 loops therefore ends at its start value.
        f = 1.0 - f;
    }
    const float t = static_cast<float>(f);
    _fraction = t;
    const float eased =
        _curve ? Easing::Evaluate(*_curve, t) : Easing::Evaluate(_ease, t, _easeParameter, _easePeriod);
    if (TargetAlive()) {
        Render(eased, loop);
    }
}

}  // namespace engine
