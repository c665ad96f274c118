/*
 * Compares the object's position with the scene bounds on each frame pass and shows, places and
 * turns a separate marker object while the position is outside. Awake makes the marker hidden,
 * CustomUpdate alone shows it, and OnDestroy removes it. Without a template there is no marker and
 * the stepping does nothing.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponGPSTracker.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Misc {

using ::Common::UpdaterSystem::Updater;
using Environment::SceneBounds;

void WeaponGPSTracker::Awake() {
    if (const std::shared_ptr<engine::GameObject> made = MarkerTemplate.Get()) {
        engine::GameObject* copy = engine::Object::Instantiate(made.get());
        Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*copy, GetTransform());
        copy->SetActive(false);
        marker = copy;
    }
}

void WeaponGPSTracker::OnEnable() {
    Updater::Instance().Register(this);
}

void WeaponGPSTracker::OnDisable() {
    Updater::Instance().Unregister(this);
}

void WeaponGPSTracker::OnDestroy() {
    if (engine::GameObject* shown = marker.Get()) {
        engine::Object::Destroy(shown);
    }
}

void WeaponGPSTracker::CustomUpdate(float) {
    engine::GameObject* shown = marker.Get();
    if (shown == nullptr) {
        return;
    }
    const engine::Vector3 at = GetTransform().Position();
    const bool out = SceneBounds::IsPointOutOfScene({at.x, at.y});
    // Switches the marker only on a change of state, not on each pass.
    if (shown->ActiveSelf() != out) {
        shown->SetActive(out);
    }
    if (!out) {
        return;
    }
    // With RightX at 10 and MarkerOffset 0.5, an object at x = 14 puts the marker at 9.5. The
    // arena must be at least twice MarkerOffset wide and high, since std::clamp needs its low
    // bound not above the high one.
    const float x =
        std::clamp(at.x, SceneBounds::LeftX() + MarkerOffset, SceneBounds::RightX() - MarkerOffset);
    const float y =
        std::clamp(at.y, SceneBounds::FloorY() + MarkerOffset, SceneBounds::RoofY() - MarkerOffset);
    shown->GetTransform().SetPosition({x, y, 0.0f});
    // Left is what remains when no other test matches. Height is tested first, so an object beyond
    // the top right corner gets 180, not 90.
    float angle = 270.0f;
    if (at.y > SceneBounds::RoofY()) {
        angle = 180.0f;
    } else if (at.y < SceneBounds::FloorY()) {
        angle = 0.0f;
    } else if (at.x > SceneBounds::RightX()) {
        angle = 90.0f;
    }
    if (angle != prevZAngle) {
        shown->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
        prevZAngle = angle;
    }
}

}  // namespace Game::Weapons::Misc
