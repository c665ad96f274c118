/*
 * Turns a drag into a throw. StartTouch records the world start point and a first aim, UpdateTouch
 * moves the weapon and takes a new aim from the drag, and EndTouch works out a rotation and
 * launches. The three share aimVector, which already includes the force coefficient, so the
 * preview and the launch are given the same vector. StartTouch has to come first, because the drag
 * is measured from the point it stores.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/ThrowingWeaponTouchController.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::Weapons::WeaponControllers {

namespace {

engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
    return v.Magnitude() > 1e-5f ? v.Normalized() : engine::Vector2(0.0f, 0.0f);
}

}  // namespace

ThrowingWeaponTouchController::ThrowingWeaponTouchController()
    : WeaponTouchController("ThrowingWeaponItem", "ThrowingWeaponControllerSettings") {}

engine::Vector2 ThrowingWeaponTouchController::Position() const {
    const Typical::ThrowingWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return {0.0f, 0.0f};
    }
    const engine::Vector3 at = item->GetTransform().Position();
    return {at.x, at.y};
}

void ThrowingWeaponTouchController::Position(const engine::Vector2& point) {
    if (Typical::ThrowingWeaponItem* item = WeaponItem()) {
        item->GetTransform().SetPosition(engine::Vector3(point.x, point.y, 0.0f));
    }
}

// With a coefficient of 3, a direction of (3, 4) becomes (9, 12); with a constant throw distance
// it is first reduced to (0.6, 0.8) and becomes (1.8, 2.4).
engine::Vector2 ThrowingWeaponTouchController::Aim(const engine::Vector2& direction) const {
    const engine::Vector2 aim = settings->UseConstThrowDistance() ? NormalizedOrZero(direction) : direction;
    return aim * settings->ThrowForceCoeff();
}

void ThrowingWeaponTouchController::ShowPreview() {
    Typical::ThrowingWeaponItem* item = WeaponItem();
    if (auto* preview = item != nullptr ? item->WeaponTouchTurretTrajectoryPredictor() : nullptr) {
        preview->GetGameObject().SetActive(true);
        preview->SetPosition(Position());
        preview->SetDirection(aimVector);
    }
}

Common::Touch::ITouchHandler* ThrowingWeaponTouchController::StartTouch(int fingerId,
                                                                        const engine::Vector2& position) {
    // Only finger 0 aims, so a second finger cannot replace the start point of a throw in
    // progress.
    if (fingerId != 0 || WeaponItem() == nullptr) {
        return nullptr;
    }
    touched = true;
    startTouchPos = GetTouchWorldPos2(position);
    Position(startTouchPos);
    engine::Vector2 aim(0.0f, -1.0f);
    if (settings->AimToTobbleAtStart()) {
        const auto characters = GameServices::GameServicesHub::CharacterService();
        // The offset to the head keeps its length, so without a constant throw distance a head
        // farther away means a stronger throw. With no head the aim stays straight down.
        if (auto* head =
                characters ? characters->GetPart(TobbleModule::TobbleBodyPartsEnum::Head) : nullptr) {
            aim = head->Position() - startTouchPos;
        }
    } else if (settings->AimToRandomAtStart()) {
        // x is drawn in a statement of its own because C++ does not fix the order in which
        // constructor arguments are evaluated, and the two draws could otherwise swap.
        const float x = engine::Random::Range(-1.0f, 1.0f);
        aim = engine::Vector2(x, engine::Random::Range(-1.0f, 1.0f));
    }
    aimVector = Aim(aim);
    ShowPreview();
    return this;
}

void ThrowingWeaponTouchController::UpdateTouch(int fingerId, const engine::Vector2& position) {
    Typical::ThrowingWeaponItem* item = WeaponItem();
    if (fingerId != 0 || item == nullptr) {
        return;
    }
    Position(GetTouchWorldPos2(position));
    const engine::Vector2 drag = Position() - startTouchPos;
    // A short drag leaves the last aim alone and does not bring back the first one: after a drag
    // of 2 units, returning to 0.4 from the start keeps the aim of the last drag above the
    // threshold.
    if (drag.Magnitude() > DragThreshold) {
        aimVector = Aim(drag);
    }
    if (auto* preview = item->WeaponTouchTurretTrajectoryPredictor()) {
        preview->SetPosition(Position());
        preview->SetDirection(aimVector);
    }
}

void ThrowingWeaponTouchController::EndTouch(int fingerId, const engine::Vector2&) {
    Typical::ThrowingWeaponItem* item = WeaponItem();
    if (fingerId != 0 || item == nullptr) {
        return;
    }
    if (auto* preview = item->WeaponTouchTurretTrajectoryPredictor()) {
        preview->GetGameObject().SetActive(false);
    }
    touched = false;
    // The unit direction serves the angle and the flip; the launch takes aimVector with its full
    // length. A zero aim gives an angle of 0, as atan2(0, 0) is 0.
    const engine::Vector2 direction = NormalizedOrZero(aimVector);
    engine::Quaternion rotation = engine::Quaternion::Identity();
    if (!settings->IsIgnoreRotation()) {
        const auto* walls = item->WeaponTransformRotationByThrowingToWalls();
        // A weapon asking for the wall's angle without the component to find it keeps the aim's.
        const float degrees = settings->NeedRotationByTargetWall() && walls != nullptr
                                  ? walls->FindAngle()
                                  : std::atan2(direction.y, direction.x) * 57.29578f;
        rotation = engine::Quaternion::Euler(0.0f, 0.0f, degrees);
    }
    if (settings->IsFlipTransformByDirectionX()) {
        // A vertical aim, with x exactly 0, counts as not reverted.
        item->SetRevert(direction.x < 0.0f);
    }
    item->Launch(engine::Vector3(aimVector.x, aimVector.y, 0.0f),
                 engine::Vector3(startTouchPos.x, startTouchPos.y, 0.0f), rotation);
    // The aim is cleared only after the launch has used it.
    if (settings->ResetTrajectoryOntouchEnd()) {
        aimVector = engine::Vector2(0.0f, 0.0f);
    }
}

}  // namespace Game::Weapons::WeaponControllers
