#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Skeletal/SkeletalAnimationController.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/IItemSpawner.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponFirearm.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"

namespace Game::Weapons::Typical {

// A plain gun: from the touch start it plays "fire", waits FirstShotDelay, then repeats: wait while
// recharging or in burst cooldown, wait ActiveDuration, shoot, wait InactiveDuration (seconds of
// scaled game time from the record's firearm settings; each wait ends on the first frame after it
// has elapsed). The routine runs in the gun's per-frame update and stops at the touch end.
//
// A shot fires the bullet spawners (mirrored), the custom spawners (not mirrored) and the barrel
// component, then counts with the cooldown manager under the weapon id: a burst end stamps the
// burst cooldown and plays "burst_timeout"; a charge end (which wins over a burst end) stamps the
// recharge, recycles the barrel and plays "reload". Animations the rig lacks are not played.
class FirearmSingleWeaponItem final
    : public engine::ComponentT<FirearmSingleWeaponItem, FirearmSingleWeaponItemBase> {
public:
    std::vector<engine::Ref<Controls::Spawn::IItemSpawner>> customShotItemSpawners;
    engine::Ref<WeaponFirearm> weaponFirearm;
    engine::Ref<Common::Skeletal::SkeletalAnimationController> spineAnimationController;
    std::vector<engine::Ref<Controls::Spawn::IItemSpawner>> bulletSpawners;

    FirearmSingleWeaponItem() = default;
    FirearmSingleWeaponItem(const FirearmSingleWeaponItem& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    void Fill() override;
    void OnTouchStarted() override;
    void OnTouchEnded() override;
    void Shot(const engine::Vector2& aim, bool isRevert) override;
    void Update() override;

    bool Firing() const { return phase != Phase::Idle; }
    const std::shared_ptr<WeaponControllers::FirearmWeaponControllerSettings>& ControllerSettings() const {
        return weaponControllerSettings;
    }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    enum class Phase { Idle, FirstDelay, Ready, Active, Inactive };

    void StartRoutine();
    void Wait(Phase next, float seconds);
    bool WaitOver() const;
    void Play(const char* animation);

    std::shared_ptr<WeaponControllers::FirearmWeaponControllerSettings> weaponControllerSettings;
    Phase phase = Phase::Idle;
    double waitStart = 0.0;
    float waitSeconds = 0.0f;
};

}  // namespace Game::Weapons::Typical
