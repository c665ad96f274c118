#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Weapons/Typical/TrajectoryWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// The finger draws the item's row: a touch shows the drawer and starts a new row, each point inside
// the arena is added to it (points outside are ignored), and the release hides the drawer and, for a
// row of at least MinCountOfDotsForAdditional dots, launches the item's object from where the touch
// began.
class TrajectoryWeaponController
    : public WeaponTouchController<Typical::TrajectoryWeaponItem, TrajectoryWeaponControllerSettings> {
public:
    TrajectoryWeaponController();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    const engine::Vector2& StartPosition() const { return startPosition; }

private:
    engine::Vector2 startPosition = engine::Vector2(0.0f, 0.0f);
};

}  // namespace Game::Weapons::WeaponControllers
