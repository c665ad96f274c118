/*
 * Lets the finger draw a path and launches the weapon on release if the path has enough dots. The
 * item's drawer holds the dots and links the three steps: StartTouch resets it, UpdateTouch feeds
 * it points and EndTouch counts what it holds. The controller itself keeps just the start point,
 * which it passes to the launch.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponController.h"

#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::WeaponControllers {

using Touch::TouchTurret::WeaponTrajectoryDrawerByTouch;

TrajectoryWeaponController::TrajectoryWeaponController()
    : WeaponTouchController("TrajectoryWeaponItem", "TrajectoryWeaponControllerSettings") {}

Common::Touch::ITouchHandler* TrajectoryWeaponController::StartTouch(int, const engine::Vector2& position) {
    Typical::TrajectoryWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return nullptr;
    }
    // The finger is taken even without a drawer, but while there is none nothing is drawn and the
    // release launches nothing.
    if (WeaponTrajectoryDrawerByTouch* drawer = item->TrajectoryDrawer()) {
        drawer->GetGameObject().SetActive(true);
        drawer->ResetTrajectory();
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    startPosition = engine::Vector2(world.x, world.y);
    return this;
}

void TrajectoryWeaponController::UpdateTouch(int, const engine::Vector2& position) {
    Typical::TrajectoryWeaponItem* item = WeaponItem();
    WeaponTrajectoryDrawerByTouch* drawer = item != nullptr ? item->TrajectoryDrawer() : nullptr;
    if (drawer == nullptr) {
        return;
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    const engine::Vector2 point(world.x, world.y);
    // Points outside the world are skipped, not clamped to the edge. Without bounds each point
    // goes to the drawer.
    if (const Environment::WorldBounds* bounds = Environment::SceneBounds::WorldBounds();
        bounds != nullptr && bounds->IsPointOutOfBounds(point)) {
        return;
    }
    drawer->DrawTrajectory(point);
}

void TrajectoryWeaponController::EndTouch(int, const engine::Vector2&) {
    Typical::TrajectoryWeaponItem* item = WeaponItem();
    WeaponTrajectoryDrawerByTouch* drawer = item != nullptr ? item->TrajectoryDrawer() : nullptr;
    if (drawer == nullptr) {
        return;
    }
    drawer->GetGameObject().SetActive(false);
    // Exactly the minimum is enough; a shorter path ends without a launch. The dots are counted
    // after the drawer is deactivated, so deactivating it must not clear them.
    if (static_cast<int>(drawer->TrajectoryDots().size()) >=
        WeaponTrajectoryDrawerByTouch::MinCountOfDotsForAdditional) {
        item->Launch(engine::Vector3(startPosition.x, startPosition.y, 0.0f));
    }
}

}  // namespace Game::Weapons::WeaponControllers
