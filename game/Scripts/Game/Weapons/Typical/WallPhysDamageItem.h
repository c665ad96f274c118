#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/Weapons/Typical/PhysDamageItemBase.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons::Typical {

// The damage of the arena's walls: a character flung into a wall hard enough is hurt, marked and
// bleeds, and a hit on the character's layer puffs `hitDust` (moved to the contact point, emitting
// `hitDustCount` particles; none without it) and plays one of the wall-hit sounds. It is its own
// damage source, with the id and record "Walls"; trigger contacts never hurt.
class WallPhysDamageItem : public engine::ComponentT<WallPhysDamageItem, PhysDamageItemBase>,
                           public DamageReceiver::IDamageSource {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    static constexpr const char* WallsConfigKey = "Walls";
    static constexpr const char* WallHitSoundKey = "TobbleWallHitSounds";

    // The record "Walls"; taken from the configs service when the object wakes.
    std::shared_ptr<WeaponConfig> weaponConfig;
    // The wall's own puff where the character hits it (a world-space particle system).
    engine::Ref<engine::ParticleSystem> hitDust;
    int hitDustCount = 8;

    // Takes the record "Walls" (the configs service's error when it lacks it). Without a configs
    // service yet, the record is taken at the first contact. Blood settings of its handler that have
    // no effects record get the walls' one.
    void Awake() override;

    const std::string& Id() const override { return id; }
    engine::Vector2 GetDamagePos() const override { return engine::Vector2(0.0f, 0.0f); }
    const PhysicsDamageDataRecord* PhysicsDamageData() const override;

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void ApplyDamage(const engine::Collision2D& collision) override;
    void ApplyDamage(engine::Collider2D& /*collider*/) override {}
    void PlayFx(int layer, const engine::Vector2& point) override;
    // One-shot on the effects mixer at volume 1.
    virtual void PlayHitSound(const std::shared_ptr<engine::AudioClip>& clip);

private:
    void ResolveConfig();

    std::string id = WallsConfigKey;
    bool bloodSettingsFilled = false;
};

}  // namespace Game::Weapons::Typical
