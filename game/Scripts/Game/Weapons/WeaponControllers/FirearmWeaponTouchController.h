#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// Holds a gun under the finger: the gun follows the touch, aims at the character's Body part at the
// touch start (straight down without one), turns by the finger's motion while held, and moves and
// directs its dotted preview. The touch start and end are announced to the gun (which fires in
// between); the end refills the gun's burst and forgets every shot counter.
class FirearmWeaponTouchController
    : public WeaponTouchController<Typical::FirearmSingleWeaponItemBase, FirearmWeaponControllerSettings> {
public:
    static constexpr float RotateCoeff = 0.005f;

    FirearmWeaponTouchController();
    ~FirearmWeaponTouchController() override;

    engine::Event<> OnTouchStarted;
    engine::Event<> OnTouchEnded;

    void Initialize(Weapons::WeaponItem* item,
                    const std::shared_ptr<WeaponControllerSettings>& value) override;
    void Deinitialize() override;
    float GetActiveTime() const override { return activeTime; }
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    virtual engine::Vector2 TouchPosition() const { return touchPosition; }
    virtual void TouchPosition(const engine::Vector2& point);

    bool Touched() const { return touched; }
    const engine::Vector2& AimVector() const { return aimVector; }
    const engine::Vector2& LastTouchPos() const { return lastTouchPos; }

    void SetTransformRotationOnStart();
    // Turns the gun by the finger's motion this frame; nothing while no finger is on the screen.
    void SetTransformRotation(int fingerId);
    void ResetBurstShots();
    void FireOnTouchStarted();
    void FireOnTouchEnded();

protected:
    bool touched = false;
    engine::Vector2 aimVector = engine::Vector2(0.0f, 0.0f);
    engine::Vector2 lastTouchPos = engine::Vector2(0.0f, 0.0f);
    float activeTime = 0.0f;
    engine::Vector2 touchPosition = engine::Vector2(0.0f, 0.0f);

private:
    void Unlink();
};

}  // namespace Game::Weapons::WeaponControllers
