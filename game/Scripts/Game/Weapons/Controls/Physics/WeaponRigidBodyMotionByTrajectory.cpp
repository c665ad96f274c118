/*
 * Steers a body along a row of dots by aiming at one dot at a time, with currentDotIndex as the
 * shared cursor. ResetDefaults has to run before the first update that finds a dot: it places the
 * object, moves the cursor on and records the starting distance. Each update then checks that
 * distance, moves the cursor when the dot is close, turns the transform and sets the velocity from
 * its new right axis. Once the path is lost, updates return early.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyMotionByTrajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::Controls::Physics {

using Common::UpdaterSystem::Updater;

namespace {

// Turns the direction into an absolute z angle, with 57.29578 as degrees per radian: (0, 1) gives
// 90 and (1, 1) gives 45. The x and y rotation become 0.
void SetRight(engine::Transform& transform, const engine::Vector2& right) {
    const float degrees = std::atan2(right.y, right.x) * 57.29578f;
    transform.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

}  // namespace

// Copies the settings only. The registered flag has to start false in a copy, or its OnEnable
// would skip the Updater; progress along the path and event listeners also start fresh.
WeaponRigidBodyMotionByTrajectory::WeaponRigidBodyMotionByTrajectory(
    const WeaponRigidBodyMotionByTrajectory& other)
    : ComponentT(other),
      IUpdatable(other),
      Trajectory(other.Trajectory),
      MovementSpeed(other.MovementSpeed),
      RotationSpeed(other.RotationSpeed),
      DistanceToChangeTarget(other.DistanceToChangeTarget) {}

void WeaponRigidBodyMotionByTrajectory::Awake() {
    itemRigidBody = GetComponent<engine::Rigidbody2D>();
}

void WeaponRigidBodyMotionByTrajectory::OnEnable() {
    if (!registered) {
        Updater::Instance().Register(this);
        registered = true;
    }
}

void WeaponRigidBodyMotionByTrajectory::OnDisable() {
    if (registered) {
        Updater::Instance().Unregister(this);
        registered = false;
    }
}

void WeaponRigidBodyMotionByTrajectory::OnDestroy() {
    // OnDisable may already have run; the registered flag then makes this second call do nothing.
    OnDisable();
}

// Returns nullptr for a missing path, an index outside the row or an empty dot reference, so
// callers need just one null check.
engine::Transform* WeaponRigidBodyMotionByTrajectory::Target() const {
    const auto* path = Trajectory.Get();
    if (path == nullptr || currentDotIndex < 0 ||
        currentDotIndex >= static_cast<int>(path->TrajectoryTransformsDots().size())) {
        return nullptr;
    }
    return path->TrajectoryTransformsDots()[static_cast<std::size_t>(currentDotIndex)].Get();
}

void WeaponRigidBodyMotionByTrajectory::ResetDefaults() {
    auto* path = Trajectory.Get();
    engine::Transform* first = Target();
    if (path == nullptr || first == nullptr) {
        return;
    }
    first->GetGameObject().SetActive(false);
    GetTransform().SetPosition(first->Position());
    // With a single dot the cursor now lies past the end: Target gives nullptr, no heading is set
    // and later updates return at once.
    ++currentDotIndex;
    if (engine::Transform* next = Target()) {
        const engine::Vector3 toward = next->Position() - GetTransform().Position();
        previosDistance = toward.Magnitude();
        SetRight(GetTransform(), engine::Vector2(toward.x, toward.y));
    }
    path->FadeOutTrajectoryDots();
}

void WeaponRigidBodyMotionByTrajectory::Lose() {
    // Set before the event, so a listener that asks LostTrajectory already gets true.
    lostTrajectory = true;
    LostTrajectoryEvent.Invoke();
}

void WeaponRigidBodyMotionByTrajectory::CustomUpdate(float deltaTime) {
    engine::Transform* target = Target();
    if (lostTrajectory || target == nullptr) {
        return;
    }
    const float distance = (GetTransform().Position() - target->Position()).Magnitude();
    // previosDistance is the distance measured when this dot became the target, not last frame's.
    // For a dot chosen 5 away, going from 3 back to 4 is accepted, while 5.1 loses the path.
    if (previosDistance < distance) {
        Lose();
        return;
    }
    const int count = static_cast<int>(Trajectory->TrajectoryTransformsDots().size());
    if (distance < DistanceToChangeTarget) {
        if (currentDotIndex < count - 1) {
            ++currentDotIndex;
            target = Target();
            if (target == nullptr) {
                return;
            }
            previosDistance = (GetTransform().Position() - target->Position()).Magnitude();
        } else {
            // No return follows, so this call still steers at the last dot and sets the velocity
            // one final time.
            Lose();
        }
    }
    const engine::Vector3 toTarget = target->Position() - GetTransform().Position();
    const engine::Vector2 w(toTarget.x, toTarget.y);
    const engine::Vector3 right3 = GetTransform().Right();
    engine::Vector2 right(right3.x, right3.y);
    const float lengths = w.Magnitude() * right.Magnitude();
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient slightly past 1, where acos would give NaN; the clamp
        // prevents that.
        const float cosine = std::clamp((w.x * right.x + w.y * right.y) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * 57.29578f;
    }
    // Heading at the dot already (angle 0): nothing to turn, t = 1 instead of a division by 0.
    const float t = angle > 0.0f ? std::clamp(RotationSpeed * deltaTime / angle, 0.0f, 1.0f) : 1.0f;
    // The vector w keeps its full length, so a distant dot bends the heading more. At
    // RotationSpeed 30 and a 0.02 s step, a dot 10 away at 90 degrees gives t = 0.6 / 90, about
    // 0.0067, and a turn of about 3.8 degrees.
    right = right + (w - right) * t;
    // When the object sits exactly on the dot, t is 1 and the blend is zero; the old heading is
    // then kept.
    if (right.Magnitude() > 1e-6f) {
        SetRight(GetTransform(), right);
    }
    const engine::Vector3 heading = GetTransform().Right();
    if (engine::Rigidbody2D* body = itemRigidBody.Get()) {
        body->SetVelocity(engine::Vector2(heading.x, heading.y) * MovementSpeed);
    }
}

void WeaponRigidBodyMotionByTrajectory::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(Trajectory);
    refs(itemRigidBody);
}

}  // namespace Game::Weapons::Controls::Physics
