/*
 * Holds a turret's parts and settings and applies the current aim to its transform. `Initialize`
 * and `Fill` look parts up among the object's children; `SetTransformRotation` then reads the
 * stored aim and either mirrors or rotates the object. Setting the aim does not turn anything by
 * itself, so a caller sets `aimVector` first and calls `SetTransformRotation` after.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurret.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Touch::TouchTurret {

// The touch events, `onInteract` and `touched` are not listed, so a copy starts with fresh events
// and untouched. A new field has to be added here by hand, or copies get its default.
WeaponTouchTurret::WeaponTouchTurret(const WeaponTouchTurret& other)
    : ComponentT(other),
      activateByTouch(other.activateByTouch),
      aimAreaRadius(other.aimAreaRadius),
      aimIgnoreAreaRadius(other.aimIgnoreAreaRadius),
      rotateTransformByAim(other.rotateTransformByAim),
      rotateTransformOnStart(other.rotateTransformOnStart),
      rotateTransformByAimUseUp(other.rotateTransformByAimUseUp),
      rotateTransformByAimClamp(other.rotateTransformByAimClamp),
      aimToTobbleAtStart(other.aimToTobbleAtStart),
      isFlipTransformByDirectionX(other.isFlipTransformByDirectionX),
      launcher(other.launcher),
      trajectory(other.trajectory),
      trajectoryUnderFinger(other.trajectoryUnderFinger),
      resetTrajectoryOntouchEnd(other.resetTrajectoryOntouchEnd),
      itemsSpawners(other.itemsSpawners),
      ActiveDuration(other.ActiveDuration),
      InactiveDuration(other.InactiveDuration),
      PulseObject(other.PulseObject),
      aimVector(other.aimVector),
      _lastTouchPos(other._lastTouchPos) {}

// Parts that are already set are kept; the search runs just for an empty ref.
void WeaponTouchTurret::Initialize(WeaponItem* /*weaponItem*/,
                                   const std::shared_ptr<WeaponConfig>& /*config*/) {
    if (!launcher) {
        launcher = GetGameObject().GetComponentInChildren<Controls::Spawn::WeaponTurretLauncher>(true);
    }
    if (!trajectory) {
        trajectory = GetGameObject().GetComponentInChildren<WeaponTouchTurretTrajectoryPredictor>(true);
    }
}

void WeaponTouchTurret::Fill() {
    // Cleared first, so a repeated call does not list a spawner twice.
    itemsSpawners.clear();
    for (Controls::Spawn::IItemSpawner* spawner :
         GetGameObject().GetComponentsInChildren<Controls::Spawn::IItemSpawner>(true)) {
        itemsSpawners.emplace_back(spawner);
    }
}

void WeaponTouchTurret::SetTransformRotation() {
    engine::Transform& own = GetTransform();
    // An aim too short to normalize becomes zero instead of being divided by a length near zero.
    const engine::Vector2 aim =
        aimVector.Magnitude() > 1e-5f ? aimVector.Normalized() : engine::Vector2(0.0f, 0.0f);
    // Mirroring takes precedence over the rotation settings. A zero or vertical aim leaves the
    // scale unmirrored.
    if (isFlipTransformByDirectionX) {
        // Mirrored by x only: the depth scale stays 1 (a zero depth scale has no inverse).
        own.SetLocalScale(aim.x > 0.0f ? engine::Vector3(-1.0f, 1.0f, 1.0f)
                                       : engine::Vector3(1.0f, 1.0f, 1.0f));
        return;
    }
    if (!rotateTransformByAim) {
        return;
    }
    engine::Vector2 a = aim;
    // Snaps to the dominant axis: (0.6, -0.8) becomes (0, -1). A tie goes to the vertical, so a
    // zero aim becomes (0, 1).
    if (rotateTransformByAimClamp) {
        if (std::abs(a.x) > std::abs(a.y)) {
            a = engine::Vector2(a.x >= 0.0f ? 1.0f : -1.0f, 0.0f);
        } else {
            a = engine::Vector2(0.0f, a.y >= 0.0f ? 1.0f : -1.0f);
        }
    }
    if (rotateTransformByAimUseUp) {
        // The up axis points against the aim: an aim of (0, 1) gives an up of (0, -1).
        own.SetUp(engine::Vector3(-a.x, -a.y, 0.0f));
    } else {
        own.SetRight(engine::Vector3(a.x, a.y, 0.0f));
    }
}

engine::Vector2 WeaponTouchTurret::Position() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

void WeaponTouchTurret::SetPosition(const engine::Vector2& value) {
    // Writes depth 0, whatever depth the turret had.
    GetTransform().SetPosition(engine::Vector3(value.x, value.y, 0.0f));
}

void WeaponTouchTurret::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(activateByTouch);
    refs(launcher);
    refs(trajectory);
    for (auto& spawner : itemsSpawners) {
        refs(spawner);
    }
    refs(PulseObject);
}

}  // namespace Game::Weapons::Touch::TouchTurret
