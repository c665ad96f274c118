#pragma once

#include <memory>

namespace engine {
class GameObject;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponEffectsConfig;
}
namespace Game::Weapons::Typical {
class PhysDamageItemBase;
}

namespace Game::Weapons::Typical {
class WeaponPhysDamageItem;
}

namespace Content {

// The weapons' shared effects, particle templates drawn with white shape sprites tinted by their
// start colour: the muzzle flash and the ejected case of a shot, the sparks of a hard hit and the
// dust of a hit on the floor. None plays on awake and none destroys itself, so pooled copies can
// be played again; the case ejection emits only what its launcher asks for (one case a shot). The
// finger's hit is the exception: each slap instantiates a copy, which plays at once and goes when
// its particles have died.
// Registering them also registers the weapons' timeline track and clip with the timeline reader.
class WeaponEffectsContent {
public:
    static constexpr const char* MuzzleFlash = "Templates/Weapons/Effects/MuzzleFlash";
    static constexpr const char* CaseEjection = "Templates/Weapons/Effects/CaseEjection";
    static constexpr const char* HitSparks = "Templates/Weapons/Effects/HitSparks";
    static constexpr const char* DustPuff = "Templates/Weapons/Effects/DustPuff";
    static constexpr const char* FingerHit = "Templates/Weapons/Effects/FingerHit";
    // A grenade's fireball: a wide orange burst.
    static constexpr const char* Explosion = "Templates/Weapons/Effects/Explosion";

    static void Register();
    // Builds the effect of one of the paths above on an object of another template (a weapon's own
    // muzzle flash or case ejection); nothing for another path.
    static void BuildInto(const char* path, engine::GameObject& root);
    // The blood a damaging object hands the character with each hit: the character's own blood
    // particles of the record's blood type (none: the type its item fills in when bound).
    static void AddBlood(
        engine::GameObject& root, Game::Weapons::Typical::PhysDamageItemBase& damage,
        std::shared_ptr<const Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig>
            effects);
    // Blood spots of a damaging object's hits, after AddBlood: every damaging hit asks its blood
    // handler for blood at the object's position, which splashes a spot on the arena every third hit
    // (shared by all weapons) and, with maxItemSpots above 0, paints up to that many spots on the
    // object's own sprite, one every third hit.
    static void AddBloodSpots(engine::GameObject& root, Game::Weapons::Typical::WeaponPhysDamageItem& damage,
                              int maxItemSpots);
};

}  // namespace Content
