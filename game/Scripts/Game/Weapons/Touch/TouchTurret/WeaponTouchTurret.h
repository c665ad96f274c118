#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponTurretLauncher.h"
#include "game/Scripts/Game/Weapons/IWeaponGameplayElement.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"

namespace Game::Weapons::Touch::TouchTurret {

// A firearm's turret: its launcher, dot row and spawners, and the object shown while the weapon is
// touched. Binding fills a missing launcher or row from the children. `SetTransformRotation` turns
// the turret along `aimVector` (mirrors it by the aim's x sign with `isFlipTransformByDirectionX`);
// the controllers set the aim. The turret never raises `OnInteract`.
class WeaponTouchTurret final : public engine::ComponentT<WeaponTouchTurret>, public IWeaponGameplayElement {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    engine::Ref<engine::Transform> activateByTouch;
    float aimAreaRadius = 0.0f;
    float aimIgnoreAreaRadius = 0.0f;
    bool rotateTransformByAim = false;
    bool rotateTransformOnStart = true;
    bool rotateTransformByAimUseUp = false;
    bool rotateTransformByAimClamp = false;
    bool aimToTobbleAtStart = false;
    bool isFlipTransformByDirectionX = false;
    engine::Ref<Controls::Spawn::WeaponTurretLauncher> launcher;
    engine::Ref<WeaponTouchTurretTrajectoryPredictor> trajectory;
    bool trajectoryUnderFinger = false;
    bool resetTrajectoryOntouchEnd = false;
    std::vector<engine::Ref<Controls::Spawn::IItemSpawner>> itemsSpawners;
    engine::Event<> TouchStartedEvent;
    engine::Event<> TouchEndedEvent;
    float ActiveDuration = 0.0f;
    float InactiveDuration = 0.0f;
    engine::Ref<engine::Transform> PulseObject;

    WeaponTouchTurret() = default;
    WeaponTouchTurret(const WeaponTouchTurret& other);

    engine::Event<IWeaponGameplayElement*>& OnInteract() override { return onInteract; }
    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config) override;
    // Every spawner on the turret's object and its descendants (template builders call it).
    void Fill();
    void SetTransformRotation();

    const engine::Vector2& AimVector() const { return aimVector; }
    void SetAimVector(const engine::Vector2& value) { aimVector = value; }
    const engine::Vector2& LastTouchPos() const { return _lastTouchPos; }
    void SetLastTouchPos(const engine::Vector2& value) { _lastTouchPos = value; }
    bool Touched() const { return touched; }
    engine::Vector2 Position() const;
    void SetPosition(const engine::Vector2& value);

    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Vector2 aimVector = engine::Vector2(0.0f, 0.0f);
    engine::Vector2 _lastTouchPos = engine::Vector2(0.0f, 0.0f);
    bool touched = false;
    engine::Event<IWeaponGameplayElement*> onInteract;
};

}  // namespace Game::Weapons::Touch::TouchTurret
