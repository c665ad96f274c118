#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"

namespace Game::TobbleModule {
class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}
namespace Components {
class TobbleSkeletonPartDataComponent;
}
}  // namespace Game::TobbleModule

namespace Game::DamageReceiver::TobbleDamageReceivers {

// The receiver on each body part: hands hits to the current character's damage controller, and
// marks and blood to the part's marks and the weapon's blood handler. Every operation first stops on
// a knocked-out character or an object without part data; the part is the current character's part
// of that type.
class TobbleDamageReceiver : public engine::ComponentT<TobbleDamageReceiver>,
                             public ITobbleDamageReceiver,
                             public IDamageReceiver {
public:
    using WeaponConfig = IDamageReceiver::WeaponConfig;

    bool CanTakeDamageOnce() const override { return true; }
    void ApplyDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                     float damagePhysicsCoeff) override;
    void ApplyFireDamage(IDamageSource& damageSource,
                         const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    // Nothing when the hit part eats (its object has the eating component) and this object is food.
    void ApplyPhysObjectDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                               float damagePhysicsCoeff) override;
    void ApplyWallDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                         float damagePhysicsCoeff) override;
    void ApplyExplosiveDamage(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                              float damagePhysicsCoeff) override;

    void ApplyDamageMark(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                         IWeaponTobblePartDamage* partDamage) override;
    void ApplyWallDamageMark(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                             IWeaponTobblePartDamage* partDamage) override;
    void ApplyPhysDamageMark(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                             IWeaponTobblePartDamage* partDamage) override;
    void ApplyPhysPositionedDamageMark(IDamageSource& damageSource,
                                       const std::shared_ptr<WeaponConfig>& weaponConfig,
                                       engine::GameObject* markDecalTemplate) override;
    void ApplyExplosiveDamageMark(IDamageSource& damageSource,
                                  const std::shared_ptr<WeaponConfig>& weaponConfig,
                                  IWeaponTobblePartDamage* partDamage) override;
    void ApplyBlood(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                    IWeaponBloodSettingsHandler* bloodSettingsHandler) override;

    // Forgets which weapons were warned about missing mark records (tests).
    static void ResetWarningsForTests() { warnedWeapons.clear(); }

private:
    struct Target {
        TobbleModule::Tobble* tobble = nullptr;
        TobbleModule::Components::TobbleSkeletonPartDataComponent* data = nullptr;
        TobbleModule::Parts::TobbleSkeletonPart* part = nullptr;
    };
    // The common guard: false on a knocked-out character or without part data.
    bool Resolve(Target& target) const;
    void ApplyDamageInternal(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                             float damagePhysicsCoeff);
    void ApplyMarkInternal(IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
                           IWeaponTobblePartDamage* partDamage);
    static void WarnMissingMark(const std::string& weaponId, const char* markId);

    static inline std::set<std::string> warnedWeapons;
};

}  // namespace Game::DamageReceiver::TobbleDamageReceivers
