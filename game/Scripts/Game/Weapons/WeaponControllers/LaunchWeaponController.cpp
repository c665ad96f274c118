/*
 * Steers a launcher with the finger and spawns when the finger lifts. StartTouch places the
 * launcher and sets a first aim, UpdateTouch drags it and aims again, and EndTouch spawns without
 * a further aim of its own. The launch transform holds the position between calls, read and
 * written through the two LauncherPosition overloads, while aimVector keeps the last aim. The item
 * receives the touch positions unchanged; the controller's own maths uses world points.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/LaunchWeaponController.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::Weapons::WeaponControllers {

namespace {

// A length of 1e-5 or less gives zero, so a target lying on the launcher yields no direction.
engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
    return v.Magnitude() > 1e-5f ? v.Normalized() : engine::Vector2(0.0f, 0.0f);
}

}  // namespace

LaunchWeaponController::LaunchWeaponController()
    : WeaponTouchController("LaunchWeaponItem", "LaunchWeaponControllerSettings") {}

engine::Vector2 LaunchWeaponController::LauncherPosition() const {
    Typical::LaunchWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return {0.0f, 0.0f};
    }
    const engine::Vector3 at = item->LaunchTransform().Position();
    return {at.x, at.y};
}

void LaunchWeaponController::LauncherPosition(const engine::Vector2& position) {
    if (Typical::LaunchWeaponItem* item = WeaponItem()) {
        item->LaunchTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
    }
}

// Callers must have checked that the item exists. The factor turns radians into degrees: an aim of
// (0, -1) gives -90, and a zero aim gives 0.
void LaunchWeaponController::TurnTo(const engine::Vector2& aim) {
    const float degrees = aim.Magnitude() < 1e-15f ? 0.0f : std::atan2(aim.y, aim.x) * 57.29578f;
    WeaponItem()->LaunchTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

Common::Touch::ITouchHandler* LaunchWeaponController::StartTouch(int fingerId,
                                                                 const engine::Vector2& position) {
    Typical::LaunchWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return nullptr;
    }
    item->StartTouch(fingerId, position);
    LauncherPosition(GetTouchWorldPos2(position));
    const auto characters = GameServices::GameServicesHub::CharacterService();
    auto* body = characters ? characters->GetPart(TobbleModule::TobbleBodyPartsEnum::Body) : nullptr;
    // Without a Body part the launcher aims straight down, as the firearms do.
    aimVector = body != nullptr ? NormalizedOrZero(body->Position() - LauncherPosition())
                                : engine::Vector2(0.0f, -1.0f);
    if (settings->IgnoreRotation()) {
        // A launcher that does not turn is shifted along the aim instead, by one unit, or not at
        // all when the aim is zero.
        LauncherPosition(LauncherPosition() + aimVector);
    } else {
        TurnTo(aimVector);
    }
    return this;
}

void LaunchWeaponController::UpdateTouch(int fingerId, const engine::Vector2& position) {
    Typical::LaunchWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return;
    }
    item->UpdateTouch(fingerId, position);
    const engine::Vector2 finger = GetTouchWorldPos2(position);
    const engine::Vector2 from = LauncherPosition();
    const engine::Vector2 offset = finger - from;
    const float distance = offset.Magnitude();
    const float radius = settings->AimAreaRadius();
    if (radius > 0.0f) {
        // Only the excess over the radius is travelled, so the launcher stops on the circle around
        // the finger: with radius 2 and the finger 5 away it moves 3. Inside the radius it stays
        // put.
        if (distance - radius > 0.0f) {
            LauncherPosition(from + offset.Normalized() * (distance - radius));
        }
    } else {
        LauncherPosition(finger);
    }
    // The distance is the one from before the move, so a finger that was 5 away passes an ignore
    // radius of 3 even if the launcher now trails it at 2.
    if (distance < settings->AimIgnoreAreaRadius()) {
        return;
    }
    aimVector = offset;
    const auto characters = GameServices::GameServicesHub::CharacterService();
    const engine::Vector3 own = item->GetTransform().Position();
    // The part is picked by its nearness to the item, but the aim runs from the launcher's new
    // position. With no part, the aim stays the offset measured before the move.
    if (auto* part = characters ? characters->GetNearestAliveTobblePart(own) : nullptr) {
        aimVector = part->Position() - LauncherPosition();
    }
    if (settings->InverseRotation()) {
        aimVector = aimVector * -1.0f;
    }
    if (!settings->IgnoreRotation()) {
        TurnTo(aimVector);
    }
}

void LaunchWeaponController::EndTouch(int fingerId, const engine::Vector2& position) {
    Typical::LaunchWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return;
    }
    item->EndTouch(fingerId, position);
    item->Spawn();
}

}  // namespace Game::Weapons::WeaponControllers
