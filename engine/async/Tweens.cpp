/*
 * Makes tweens for transforms, plain values and delayed calls, keeps them in one list and moves
 * them on with each Update. A factory builds the tween, links it to its target where there is one
 * and passes it to Register, whose strong reference keeps it alive after the caller drops its own.
 * Update walks the list, advances tweens by the delta of their own clock, then sweeps out those
 * that have ended or joined a sequence. The filtered operations select from the same list but act
 * on a copy of the matches, because their callbacks may change it.
 */
#include "engine/async/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/async/JumpTween.h"
#include "engine/async/PathTween.h"
#include "engine/async/PunchTween.h"
#include "engine/async/ShakeTween.h"
#include "engine/async/detail/AsyncRuntime.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct Manager {
    // Strong references, dropped only by the sweep at the end of Update. Between updates the list
    // can still hold killed tweens and ones since put in a sequence, so readers test IsActive and
    // IsInSequence first.
    std::vector<TweenPtr> active;
    // Realtime clock reading at the last Update; negative until there has been one.
    double lastRealtime = -1.0;
};

}  // namespace

// Gives the file-local Manager the type name the header declares, which is the name the engine
// module is looked up by.
struct Tweens::State : Manager {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Tweens::State);

namespace engine {

namespace {

// Looked up on each call and not kept in a static, so the state stays with the engine that owns
// it.
Manager& M() {
    return EngineModule<Tweens::State>::Require();
}

// A tween with nothing to show: a delayed call, or a plain timer.
class CallTween final : public Tween {
public:
    explicit CallTween(float duration) : Tween(duration) {}

protected:
    void Render(float, int) override {}
};

// Builds a getter/setter tween tied to a transform. The accessors hold a raw pointer to it, so the
// target link is essential: Tweener reads through the getter only while TargetAlive() holds, and
// Update kills the tween instead of advancing it once the transform is gone.
template <class T>
TweenPtr Linked(Transform* transform, typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                T to, float duration, typename Tweener<T>::Adjust adjust = nullptr) {
    // Rejected here, at the call that made the mistake; otherwise the null would first be used
    // frames later, when the tween starts.
    if (transform == nullptr) {
        throw ArgumentNullException("transform");
    }
    auto tween =
        std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), to, duration, std::move(adjust));
    tween->SetTarget(ObjectRef(transform));
    Tweens::Register(tween);
    return tween;
}

// Axis 0 is x, 1 is y and any other value is z.
TweenPtr AxisMove(Transform* t, int axis, bool local, float to, float duration) {
    return Linked<float>(
        t,
        [t, axis, local] {
            const Vector3 p = local ? t->LocalPosition() : t->Position();
            return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        },
        [t, axis, local](const float& v) {
            // Reads the whole vector afresh for each write and replaces one component, so the
            // other two keep what others gave them. MoveX and MoveY can therefore run on one
            // transform together.
            Vector3 p = local ? t->LocalPosition() : t->Position();
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
        },
        to, duration);
}

// Axis 0 is x and any other value is y. As in AxisMove, the setter rereads the scale so the
// remaining components are kept.
TweenPtr AxisScale(Transform* t, int axis, float to, float duration) {
    return Linked<float>(
        t, [t, axis] { return axis == 0 ? t->LocalScale().x : t->LocalScale().y; },
        [t, axis](const float& v) {
            Vector3 s = t->LocalScale();
            (axis == 0 ? s.x : s.y) = v;
            t->SetLocalScale(s);
        },
        to, duration);
}

TweenPtr Rotation(Transform* t, const Vector3& euler, float duration, RotateMode mode, bool local) {
    // The mode alone picks the axes in this branch; `local` matters only for the absolute modes
    // below.
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
        // Adds the angles in steps: each frame turns by the eased share gained since the last one.
        auto done = std::make_shared<float>(0.0f);
        const bool world = mode == RotateMode::WorldAxisAdd;
        // Tweens a share from 0 to 1 instead of angles. The getter runs when the ends are captured
        // and resets the running share, so the first step is measured from 0.
        return Linked<float>(
            t, [done] { return *done = 0.0f; },
            [t, euler, done, world](const float& share) {
                // With euler (0, 90, 0) and shares 0.25 then 1, the steps are 22.5 and 67.5
                // degrees, 90 in total. Since only the gain is applied, rotation added by other
                // code in between is kept. A falling share, as after From(), gives negative
                // angles.
                const Quaternion step = Quaternion::Euler(euler * (share - *done));
                *done = share;
                // Multiplying on the left turns about the world axes, on the right about the
                // object's own.
                t->SetRotation(world ? step * t->Rotation() : t->Rotation() * step);
            },
            1.0f, duration);
    }
    typename Tweener<Vector3>::Adjust adjust = nullptr;
    // Moves the end to the equivalent angle nearest the start: from 350 to 10 the difference is
    // 20, so the end becomes 370 and the tween turns 20 degrees forward. Without this, as in
    // FastBeyond360, it would run 340 degrees back. It has to be an adjust step because the start
    // is unknown until the tween captures it.
    if (mode == RotateMode::Fast) {
        adjust = [](Vector3& start, Vector3& end) {
            end = Vector3(start.x + Mathf::DeltaAngle(start.x, end.x),
                          start.y + Mathf::DeltaAngle(start.y, end.y),
                          start.z + Mathf::DeltaAngle(start.z, end.z));
        };
    }
    return Linked<Vector3>(
        t, [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); },
        [t, local](const Vector3& v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); }, euler,
        duration, std::move(adjust));
}

// Applies the action to the matching tweens that play on their own and returns how many matched.
// The count is fixed before the first action, so it includes a tween that an earlier action's
// callback has already ended.
template <class Match, class Action>
int ForEachMatch(Match match, Action action) {
    // A snapshot: actions run callbacks that may start or kill tweens.
    std::vector<TweenPtr> matches;
    for (const TweenPtr& tween : M().active) {
        if (tween->IsActive() && !tween->IsInSequence() && match(*tween)) {
            matches.push_back(tween);
        }
    }
    // The copied pointers share ownership, so a tween stays alive through its action even if a
    // callback makes the list let go of it.
    for (const TweenPtr& tween : matches) {
        action(*tween);
    }
    return static_cast<int>(matches.size());
}

// Holds the id by reference, so the matcher must not outlive it. The empty check is needed because
// two empty ids compare equal, and an empty id would otherwise match the tweens that were never
// given one.
auto ById(const TweenId& id) {
    return [&id](const Tween& t) { return !id.IsEmpty() && t.Id() == id; };
}

// Compares addresses only and never dereferences `target`. A null target matches nothing, so
// KillTarget(nullptr) returns 0 and leaves untargeted tweens alone.
auto ByTarget(const Object* target) {
    return [target](const Tween& t) {
        return target != nullptr && t.HasTarget() && t.Target().GetObject() == target;
    };
}

}  // namespace

void Tweens::Register(const TweenPtr& tween) {
    // Without the hooks nothing would call Update, so the first tween made also sees to their
    // installation.
    detail::AsyncRuntime::EnsureInstalled();
    M().active.push_back(tween);
}

TweenPtr Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return Linked<Vector3>(
        t, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}
TweenPtr Tweens::MoveX(Transform* t, float to, float duration) {
    return AxisMove(t, 0, false, to, duration);
}
TweenPtr Tweens::MoveY(Transform* t, float to, float duration) {
    return AxisMove(t, 1, false, to, duration);
}
TweenPtr Tweens::MoveZ(Transform* t, float to, float duration) {
    return AxisMove(t, 2, false, to, duration);
}
TweenPtr Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return Linked<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
        duration);
}
TweenPtr Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return AxisMove(t, 0, true, to, duration);
}
TweenPtr Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return AxisMove(t, 1, true, to, duration);
}
TweenPtr Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return AxisMove(t, 2, true, to, duration);
}
TweenPtr Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return Linked<Vector3>(
        t, [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}
TweenPtr Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}
TweenPtr Tweens::ScaleX(Transform* t, float to, float duration) {
    return AxisScale(t, 0, to, duration);
}
TweenPtr Tweens::ScaleY(Transform* t, float to, float duration) {
    return AxisScale(t, 1, to, duration);
}
TweenPtr Tweens::Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    return Rotation(t, euler, duration, mode, false);
}
TweenPtr Tweens::LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    return Rotation(t, euler, duration, mode, true);
}

namespace {

// The counterpart of Linked for VectorTween shapes. The extra arguments go to the shape's
// constructor as they are, after the getter and setter, so callers must pass them in that
// constructor's order.
template <class Shape, class... Args>
TweenPtr Shaped(Transform* t, VectorTween::Getter getter, VectorTween::Setter setter, Args&&... args) {
    if (t == nullptr) {
        throw ArgumentNullException("transform");
    }
    auto tween = std::make_shared<Shape>(std::move(getter), std::move(setter), std::forward<Args>(args)...);
    tween->SetTarget(ObjectRef(t));
    Tweens::Register(tween);
    return tween;
}

}  // namespace

TweenPtr Tweens::Jump(Transform* t, const Vector3& end, float power, int jumps, float duration) {
    return Shaped<JumpTween>(
        t, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, power, jumps,
        duration);
}

TweenPtr Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Shaped<PathTween>(
        t, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, std::move(waypoints),
        duration);
}

// Works on the local position, so the shake leaves the parent's own movement intact.
TweenPtr Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut) {
    return Shaped<ShakeTween>(
        t, [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, duration,
        strength, vibrato, randomness, snapping, fadeOut);
}

TweenPtr Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    // The `false` is the snapping argument, which this method doesn't offer for angles.
    return Shaped<ShakeTween>(
        t, [t] { return t->LocalEulerAngles(); }, [t](const Vector3& v) { t->SetLocalEulerAngles(v); },
        duration, strength, vibrato, randomness, false, fadeOut);
}

TweenPtr Tweens::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    return Shaped<PunchTween>(
        t, [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, punch, duration,
        vibrato, elasticity);
}

// The shared float stands in for a target's property: the getter reads `from` out of it at the
// start and the setter stores each new value. From 2 to 5, an eased share of 0.5 hands 3.5 to
// `onUpdate`. No target is set, so the caller must link one if the tween should die with an
// object.
TweenPtr Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    auto tween = std::make_shared<Tweener<float>>([value] { return *value; },
                                                  [value, onUpdate = std::move(onUpdate)](const float& v) {
                                                      *value = v;
                                                      if (onUpdate) {
                                                          onUpdate(v);
                                                      }
                                                  },
                                                  to, duration);
    Register(tween);
    return tween;
}

// The delay is simply the duration of a tween that draws nothing, and the callback is its
// OnComplete. It can thus be paused, completed or killed like the others.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, TimeClock clock) {
    auto tween = std::make_shared<CallTween>(delay);
    tween->OnComplete(std::move(callback));
    tween->SetClock(clock);
    Register(tween);
    return tween;
}

std::shared_ptr<engine::Sequence> Tweens::Sequence() {
    // Qualified because a plain `Sequence` would name this method here.
    auto sequence = std::make_shared<engine::Sequence>();
    Register(sequence);
    return sequence;
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return ForEachMatch(ById(id), [complete](Tween& t) { t.Kill(complete); });
}
int Tweens::KillTarget(const Object* target, bool complete) {
    return ForEachMatch(ByTarget(target), [complete](Tween& t) { t.Kill(complete); });
}
// Takes in delayed calls and whole sequences too, as they are registered in the same list.
int Tweens::KillAll(bool complete) {
    return ForEachMatch([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}
int Tweens::Complete(const TweenId& id, bool withCallbacks) {
    return ForEachMatch(ById(id), [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}
int Tweens::CompleteTarget(const Object* target, bool withCallbacks) {
    return ForEachMatch(ByTarget(target), [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}
int Tweens::Pause(const TweenId& id) {
    return ForEachMatch(ById(id), [](Tween& t) { t.Pause(); });
}
int Tweens::Play(const TweenId& id) {
    return ForEachMatch(ById(id), [](Tween& t) { t.Play(); });
}
bool Tweens::IsTweening(const TweenId& id) {
    const auto match = ById(id);
    return std::any_of(M().active.begin(), M().active.end(),
                       [&](const TweenPtr& t) { return t->IsActive() && !t->IsInSequence() && match(*t); });
}
bool Tweens::IsTweeningTarget(const Object* target) {
    const auto match = ByTarget(target);
    return std::any_of(M().active.begin(), M().active.end(), [&](const TweenPtr& t) {
        // A destroyed target's tween stays listed until the next Update, so its target is checked
        // as well.
        return t->IsActive() && !t->IsInSequence() && t->TargetAlive() && match(*t);
    });
}
std::size_t Tweens::ActiveCount() {
    return static_cast<std::size_t>(
        std::count_if(M().active.begin(), M().active.end(),
                      [](const TweenPtr& t) { return t->IsActive() && !t->IsInSequence(); }));
}

void Tweens::Update() {
    Manager& m = M();
    const double realNow = Clocks::Now(TimeClock::Realtime);
    // Indexed by the numeric value of TimeClock, so the order must follow that enum. The realtime
    // entry is the gap between two updates, e.g. 10.25 - 10.0 = 0.25; the first update has no
    // earlier reading and borrows the unscaled delta.
    const double deltas[3] = {
        static_cast<double>(Time::DeltaTime()),
        static_cast<double>(Time::UnscaledDeltaTime()),
        m.lastRealtime < 0.0 ? static_cast<double>(Time::UnscaledDeltaTime()) : realNow - m.lastRealtime,
    };
    m.lastRealtime = realNow;
    const std::int64_t frame = Time::FrameCount();
    // Tweens made during the walk are appended and first play next frame; the list only shrinks below.
    const std::size_t count = m.active.size();
    // Walks by index because a callback may register a tween and make the vector reallocate. The
    // raw pointer stays good, as entries are removed only after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m.active[i].get();
        // The frame test also holds back tweens made earlier in this frame, before the walk: one
        // made in frame 10 first advances in frame 11.
        if (!tween->IsActive() || tween->IsInSequence() || tween->_createdFrame == frame) {
            continue;
        }
        if (!tween->TargetAlive()) {
            // The target went first: the tween dies with it, completing only when asked to.
            if (tween->_completeOnTargetDestroyed) {
                tween->RunCallback(tween->_onComplete);
            }
            tween->MarkKilled();
            continue;
        }
        tween->Advance(deltas[static_cast<std::size_t>(tween->Clock())]);
    }
    // Removal waits until here so that a tween killed by a callback doesn't shift the indices of
    // the walk.
    std::erase_if(m.active, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

}  // namespace engine
