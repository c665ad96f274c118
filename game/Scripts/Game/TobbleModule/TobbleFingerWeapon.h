#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/TobbleModule/ITobbleHit.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
class WeaponEconomicsConfig;
namespace DamageConfigs {
class FingerWeaponDamageConfig;
class WeaponDamageConfig;
}  // namespace DamageConfigs
}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

namespace Game::TobbleModule {

// The bare finger, the default weapon: a part released sooner than the configured hold time after
// its grab is slapped (damage, a push away from the finger, a finger mark, sound and effect). The
// newest finger weapon answers the character's release hook until it is destroyed.
class TobbleFingerWeapon : public ITobbleHit, public DamageReceiver::IDamageSource {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using FingerWeaponDamageConfig =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FingerWeaponDamageConfig;

    static constexpr const char* WeaponId = "Finger";
    static constexpr const char* FingerHitEffectKey = "FingerHitEffect";
    static constexpr const char* FingerHitSoundsKey = "FingerHitSounds";
    static constexpr const char* FingerMarkKey = "MarkData";
    static constexpr const char* FingerMarkCountdownKey = "MarkData Finger";

    // Looks up the configuration "Finger" (nothing when the configs service or record is missing).
    TobbleFingerWeapon();
    explicit TobbleFingerWeapon(std::shared_ptr<WeaponConfig> config);
    ~TobbleFingerWeapon() override;
    TobbleFingerWeapon(const TobbleFingerWeapon&) = delete;
    TobbleFingerWeapon& operator=(const TobbleFingerWeapon&) = delete;

    // Started, hold.
    engine::Event<bool, bool> OnManipulationStarted;

    const std::string& Id() const override { return id; }
    engine::Vector2 GetDamagePos() const override { return lastTouchedPos; }
    ::DamageTypes DamageType() const { return ::DamageTypes::Default; }
    const std::shared_ptr<WeaponConfig>& Config() const { return weaponConfig; }
    const FingerWeaponDamageConfig* FingerDamageConfig() const { return fingerWeaponDamageConfig; }

    void TryHit(Tobble& tobble, Parts::TobbleSkeletonPart* part, const engine::Vector2& touchPoint,
                float touchDuration) override;

    // The finger weapon the character's release hook calls, or nullptr.
    static TobbleFingerWeapon* Current() { return current; }

private:
    void Bind();
    void PlayHitSound() const;
    void SpawnHitEffect(const engine::Vector2& at) const;

    std::string id = WeaponId;
    std::shared_ptr<WeaponConfig> weaponConfig;
    const FingerWeaponDamageConfig* fingerWeaponDamageConfig = nullptr;
    engine::Vector2 lastTouchedPos;

    static inline TobbleFingerWeapon* current = nullptr;
};

}  // namespace Game::TobbleModule
