/*
 * Moves and turns a gun by writing to its transform while a finger holds it. StartTouch places the
 * gun, takes an aim vector and may orient the gun by it; UpdateTouch then moves the gun and adds
 * the finger's motion to its axis. EndTouch hides the preview and resets the firing counters. The
 * gun and this controller point at each other, so the link is cut on destruction.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::Weapons::WeaponControllers {

namespace {

// Vectors shorter than 1e-5 give zero, which avoids dividing by a length close to nothing.
engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
    return v.Magnitude() > 1e-5f ? v.Normalized() : engine::Vector2(0.0f, 0.0f);
}

}  // namespace

FirearmWeaponTouchController::FirearmWeaponTouchController()
    : WeaponTouchController("FirearmSingleWeaponItemBase", "FirearmWeaponControllerSettings") {}

// Without this the gun would keep a pointer to a destroyed controller.
FirearmWeaponTouchController::~FirearmWeaponTouchController() {
    Unlink();
}

void FirearmWeaponTouchController::Initialize(Weapons::WeaponItem* item,
                                              const std::shared_ptr<WeaponControllerSettings>& value) {
    WeaponTouchController::Initialize(item, value);
    if (Typical::FirearmSingleWeaponItemBase* gun = WeaponItem()) {
        gun->SetWeaponTouchController(this);
    }
}

void FirearmWeaponTouchController::Deinitialize() {
    WeaponTouchController::Deinitialize();
}

void FirearmWeaponTouchController::Unlink() {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    // The link is cleared only if it still points here, so a controller that has since taken over
    // the gun keeps its own.
    if (item != nullptr && item->TouchController() == this) {
        item->SetWeaponTouchController(nullptr);
    }
}

// Virtual, so the touch methods place the gun through whichever override is active; the physics
// controller moves a body instead.
void FirearmWeaponTouchController::TouchPosition(const engine::Vector2& point) {
    touchPosition = point;
    if (Typical::FirearmSingleWeaponItemBase* item = WeaponItem()) {
        item->RefreshWeaponPosition(point);
    }
}

Common::Touch::ITouchHandler* FirearmWeaponTouchController::StartTouch(int, const engine::Vector2& position) {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    if (item == nullptr) {
        return nullptr;
    }
    touched = true;
    TouchPosition(GetTouchWorldPos2(position));
    // Straight down is the fallback, replaced below when the character service and its Body part
    // both exist. The vector is not normalized: it keeps the distance from finger to body.
    aimVector = engine::Vector2(0.0f, -1.0f);
    const auto characters = GameServices::GameServicesHub::CharacterService();
    if (auto* body = characters ? characters->GetPart(TobbleModule::TobbleBodyPartsEnum::Body) : nullptr) {
        aimVector = body->Position() - TouchPosition();
    }
    if (settings->RotateTransformOnStart()) {
        SetTransformRotationOnStart();
    }
    if (auto* predictor = item->WeaponTouchTurretTrajectoryPredictor()) {
        predictor->SetPosition(TouchPosition());
        predictor->SetDirection(aimVector);
    }
    // Announced last, so listeners already see the new position, aim and rotation.
    FireOnTouchStarted();
    return this;
}

void FirearmWeaponTouchController::SetTransformRotationOnStart() {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    if (item == nullptr) {
        return;
    }
    const engine::Vector2 d = NormalizedOrZero(aimVector);
    engine::Transform& own = item->GetTransform();
    const bool flip = settings->IsFlipTransformByDirectionX();
    if (flip) {
        own.SetLocalScale(d.x < 0.0f ? engine::Vector3(-1.0f, 1.0f, 1.0f)
                                     : engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (settings->RotateTransformByAim()) {
        // A mirrored gun shows its right side on the left, so its axis must point away from the
        // target. An aim of (-3, 4) normalizes to (-0.6, 0.8); with flipping on, the scale x
        // becomes -1 and the right axis (0.6, -0.8), which makes the gun appear to point along the
        // aim.
        const engine::Vector2 axis = d.x < 0.0f && flip ? engine::Vector2(-d.x, -d.y) : d;
        if (settings->RotateTransformByAimUseUp()) {
            own.SetUp(engine::Vector3(axis.x, axis.y, 0.0f));
        } else {
            own.SetRight(engine::Vector3(axis.x, axis.y, 0.0f));
        }
    }
}

void FirearmWeaponTouchController::UpdateTouch(int fingerId, const engine::Vector2& position) {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    if (item == nullptr) {
        return;
    }
    const engine::Vector2 world = GetTouchWorldPos2(position);
    if (auto* predictor = item->WeaponTouchTurretTrajectoryPredictor()) {
        // StartTouch only places and directs the preview; it is shown from the first update on.
        predictor->GetGameObject().SetActive(true);
    }
    TouchPosition(world);
    lastTouchPos = world;
    activeTime += engine::Time::DeltaTime();
    SetTransformRotation(fingerId);
}

void FirearmWeaponTouchController::SetTransformRotation(int fingerId) {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    if (item == nullptr || !settings->RotateTransformByAim()) {
        return;
    }
    // An aim to the left reverses the motion, because a mirrored gun's right axis points opposite
    // to its visible direction.
    const float s = NormalizedOrZero(aimVector).x < 0.0f ? -1.0f : 1.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    if (engine::Input::TouchSupported()) {
        const int count = engine::Input::TouchCount();
        // Besides having no motion to read, a count of 0 would give the clamp below an upper bound
        // of -1, under its lower bound, which std::clamp does not allow.
        if (count == 0) {
            return;
        }
        const engine::Vector2 delta =
            engine::Input::GetTouch(std::clamp(fingerId, 0, count - 1)).deltaPosition;
        dx = delta.x * RotateCoeff;
        dy = delta.y * RotateCoeff;
    } else {
        dx = engine::Input::GetAxis("Mouse X");
        dy = engine::Input::GetAxis("Mouse Y");
    }
    engine::Transform& own = item->GetTransform();
    // The motion is added to the current axis, so the turn builds up over updates. With s = 1 and
    // a right axis of (1, 0), a touch delta of (0, 100) adds 100 * 0.005 = 0.5 and gives (1, 0.5),
    // about 27 degrees up.
    const engine::Vector3 turn(s * dx, s * dy, 0.0f);
    if (settings->RotateTransformByAimUseUp()) {
        own.SetUp(own.Up() + turn);
    } else {
        own.SetRight(own.Right() + turn);
    }
}

// Works without an item too: the preview and the burst reset are skipped, but the state is still
// cleared and the end announced.
void FirearmWeaponTouchController::EndTouch(int, const engine::Vector2& position) {
    ResetBurstShots();
    if (const auto cooldowns = GameServices::GameServicesHub::WeaponCooldownManager()) {
        cooldowns->Reset();
    }
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    if (auto* predictor = item != nullptr ? item->WeaponTouchTurretTrajectoryPredictor() : nullptr) {
        predictor->GetGameObject().SetActive(false);
    }
    touched = false;
    lastTouchPos = GetTouchWorldPos2(position);
    FireOnTouchEnded();
}

void FirearmWeaponTouchController::ResetBurstShots() {
    Typical::FirearmSingleWeaponItemBase* item = WeaponItem();
    const auto cooldowns = GameServices::GameServicesHub::WeaponCooldownManager();
    if (item != nullptr && cooldowns) {
        cooldowns->ResetBurstShots(item->Id(), item->Index());
    }
}

void FirearmWeaponTouchController::FireOnTouchStarted() {
    if (!OnTouchStarted.IsEmpty()) {
        OnTouchStarted.Invoke();
    }
}

void FirearmWeaponTouchController::FireOnTouchEnded() {
    if (!OnTouchEnded.IsEmpty()) {
        OnTouchEnded.Invoke();
    }
}

}  // namespace Game::Weapons::WeaponControllers
