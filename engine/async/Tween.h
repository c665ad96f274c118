#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/async/Ease.h"
#include "engine/async/TimeClock.h"
#include "engine/async/TweenId.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace engine {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last ended
};

// One animation over time: a delay, a duration, loops, an ease, callbacks, and a clock (scaled game
// time unless told). Tweens are made by Tweens (which owns and updates them in the frame's animation
// slot) and configured fluently: `Tweens::Move(t, to, 0.5f)->SetEase(Ease::OutBack)->OnComplete(f)`.
// A tween linked to a target dies with it; one with an id is killed with its group. Holding the
// returned pointer is optional and safe after the tween ended (it then just reports inactive).
// Callbacks may kill tweens, start new ones and destroy the target or the owner; an exception from a
// callback is logged and the tween goes on.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Settings --------------------------------------------------------------------------------
    TweenPtr SetEase(Ease ease);
    // `parameter`: overshoot (back), amplitude (elastic) or number of flashes (flash eases).
    TweenPtr SetEase(Ease ease, float parameter, float period = std::numeric_limits<float>::quiet_NaN());
    TweenPtr SetEase(AnimationCurve curve);
    TweenPtr SetDelay(float seconds);
    // -1 loops for ever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetClock(TimeClock clock);
    // true: unscaled time (goes on at time scale 0).
    TweenPtr SetUpdate(bool ignoreTimeScale) {
        return SetClock(ignoreTimeScale ? TimeClock::Unscaled : TimeClock::Scaled);
    }
    TweenPtr SetId(TweenId id);
    // Ties the tween's life to an object: it stops when the object is destroyed.
    TweenPtr SetTarget(ObjectRef target);
    // Whether OnComplete still runs when the target is destroyed first (default: no).
    TweenPtr SetCompleteOnTargetDestroyed(bool complete);
    // Whether the tween dies once complete (default: yes).
    TweenPtr SetAutoKill(bool autoKill);
    // The duration given at creation is a speed in units per second; the duration follows from the
    // distance once the start is known (moves, value tweens of floats and vectors, paths).
    TweenPtr SetSpeedBased(bool speedBased = true);
    // End values count from the start value (value tweens).
    virtual TweenPtr SetRelative(bool relative = true);
    // Swaps the ends: the target jumps to the given value now and tweens back to its current one.
    virtual TweenPtr From();

    TweenPtr OnStart(Callback callback);
    TweenPtr OnUpdate(Callback callback);
    TweenPtr OnStepComplete(Callback callback);
    TweenPtr OnComplete(Callback callback);
    TweenPtr OnKill(Callback callback);

    // --- Control ---------------------------------------------------------------------------------
    // Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (ignored for endless loops) and, with `withCallbacks`, runs OnComplete.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();

    bool IsActive() const noexcept { return !_killed; }
    bool IsPlaying() const noexcept { return !_killed && !_paused && !_completed; }
    bool IsComplete() const noexcept { return _completed; }
    bool IsInSequence() const noexcept { return _sequence != nullptr; }
    const TweenId& Id() const noexcept { return _id; }
    const ObjectRef& Target() const noexcept { return _target; }
    bool HasTarget() const noexcept { return _hasTarget; }
    TimeClock Clock() const noexcept { return _clock; }
    float Duration() const noexcept { return static_cast<float>(_duration); }
    float Delay() const noexcept { return static_cast<float>(_delay); }
    int Loops() const noexcept { return _loops; }
    // Seconds played since the delay ended (loops included).
    float Elapsed() const noexcept { return static_cast<float>(_position); }

protected:
    explicit Tween(float duration);

    // The first time the tween plays: read start values.
    virtual void Startup() {}
    // Shows the state at `eased` (0..1 within loop number `loop`, already reversed for backward
    // yoyo loops).
    virtual void Render(float eased, int loop) = 0;
    LoopType LoopMode() const noexcept { return _loopType; }
    // The position within the current loop before easing (0..1, reversed on backward yoyo loops).
    float LinearFraction() const noexcept { return _fraction; }
    // Distance from start to end, for speed-based tweens (negative: no distance).
    virtual double Distance() const { return -1.0; }
    // A sequence eases linearly unless told.
    void SetDefaultEase(Ease ease) { _ease = ease; }
    bool TargetAlive() const noexcept { return !_hasTarget || static_cast<bool>(_target); }
    void RunCallback(const Callback& callback);

    double _duration;

private:
    friend class Tweens;
    friend class Sequence;

    // Plays `delta` seconds on the tween's clock; false once it is dead.
    bool Advance(double delta);
    // Shows the tween at `position` seconds after its delay (top-level tweens complete and die
    // here; nested ones leave that to their sequence).
    void GoTo(double position);
    // Nested in a sequence: `time` counts from the tween's place in the sequence, delay included.
    void Seek(double time);
    void RenderAt(double fraction, int loop);
    double SpanInSequence() const;
    void Finish(bool withCallbacks);
    void MarkKilled();
    void Begin();

    Ease _ease = DefaultEase;
    float _easeParameter = std::numeric_limits<float>::quiet_NaN();
    float _easePeriod = std::numeric_limits<float>::quiet_NaN();
    std::optional<AnimationCurve> _curve;
    double _delay = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    TimeClock _clock = TimeClock::Scaled;
    TweenId _id;
    ObjectRef _target;
    bool _hasTarget = false;
    bool _completeOnTargetDestroyed = false;
    bool _autoKill = true;
    bool _speedBased = false;
    float _fraction = 0.0f;

    double _elapsed = 0.0;   // since creation, delay included
    double _position = 0.0;  // since the delay ended
    int _completedLoops = 0;
    std::int64_t _createdFrame = 0;
    bool _started = false;
    bool _completed = false;
    bool _paused = false;
    bool _killed = false;
    Sequence* _sequence = nullptr;

    Callback _onStart;
    Callback _onUpdate;
    Callback _onStepComplete;
    Callback _onComplete;
    Callback _onKill;
};

}  // namespace engine
