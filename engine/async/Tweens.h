#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Sequence.h"
#include "engine/async/Tween.h"
#include "engine/async/Tweener.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;
class Transform;

// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
    Fast,           // to the end angles the shortest way (each axis within 180 degrees)
    FastBeyond360,  // through the full difference of the angles
    WorldAxisAdd,   // adds the angles about the world axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

// Makes, owns and updates every tween (in the frame's animation slot, after timelines and
// animators, before the late updates). A tween starts counting in the frame after the one it was
// made in, on its own clock. Transform tweens are linked to their transform (they die with it); a
// value tween may be linked to any object. Filtered operations (by id or target) look at tweens
// that play on their own, not at those inside sequences. Main thread only.
class Tweens {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // --- Transforms ------------------------------------------------------------------------------
    static TweenPtr Move(Transform* transform, const Vector3& to, float duration);
    static TweenPtr MoveX(Transform* transform, float to, float duration);
    static TweenPtr MoveY(Transform* transform, float to, float duration);
    static TweenPtr MoveZ(Transform* transform, float to, float duration);
    static TweenPtr LocalMove(Transform* transform, const Vector3& to, float duration);
    static TweenPtr LocalMoveX(Transform* transform, float to, float duration);
    static TweenPtr LocalMoveY(Transform* transform, float to, float duration);
    static TweenPtr LocalMoveZ(Transform* transform, float to, float duration);
    // Local scale.
    static TweenPtr Scale(Transform* transform, const Vector3& to, float duration);
    static TweenPtr Scale(Transform* transform, float uniform, float duration);
    static TweenPtr ScaleX(Transform* transform, float to, float duration);
    static TweenPtr ScaleY(Transform* transform, float to, float duration);
    // Euler angles in degrees; world rotation (Rotate) or local (LocalRotate).
    static TweenPtr Rotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* transform, const Vector3& eulerDegrees, float duration,
                                RotateMode mode = RotateMode::Fast);

    // --- Shaped moves (linked to the transform) --------------------------------------------------
    // World position to `end` in `jumps` arcs of height `power`.
    static TweenPtr Jump(Transform* transform, const Vector3& end, float power, int jumps, float duration);
    // Along straight segments from the current world position through the waypoints, at constant
    // speed along the path.
    static TweenPtr Path(Transform* transform, std::vector<Vector3> waypoints, float duration);
    // Shakes the local position or the local angles about their start values (see ShakeTween).
    static TweenPtr ShakePosition(Transform* transform, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                  bool fadeOut = true);
    static TweenPtr ShakeRotation(Transform* transform, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Kicks the local scale by `punch` and springs it back (see PunchTween).
    static TweenPtr PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // --- Any value -------------------------------------------------------------------------------
    // Tweens whatever the getter reads and the setter writes; with a target, it dies with it.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter,
                                          typename Tweener<T>::Setter setter, T endValue, float duration,
                                          const Object* target = nullptr) {
        auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration);
        if (target != nullptr) {
            tween->SetTarget(ObjectRef(const_cast<Object*>(target)));
        }
        Register(tween);
        return tween;
    }
    // A plain value from `from` to `to`, handed to `onUpdate` each frame.
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Runs `callback` after `delay` seconds on the clock (scaled game time unless told).
    static TweenPtr DelayedCall(float delay, std::function<void()> callback,
                                TimeClock clock = TimeClock::Scaled);
    static TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
        return DelayedCall(delay, std::move(callback),
                           ignoreTimeScale ? TimeClock::Unscaled : TimeClock::Scaled);
    }
    static std::shared_ptr<engine::Sequence> Sequence();

    // --- Control ---------------------------------------------------------------------------------
    // The number of tweens affected. With `complete`, each jumps to its end and runs OnComplete first.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& id, bool withCallbacks = true);
    static int CompleteTarget(const Object* target, bool withCallbacks = true);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const Object* target);
    // Tweens alive and playing on their own (not inside sequences).
    static std::size_t ActiveCount();

    // One update of every tween (called by the frame hooks).
    static void Update();

    // Takes a tween made elsewhere (extensions for other target kinds build on this).
    static void Register(const TweenPtr& tween);
};

}  // namespace engine
