#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The weapons' shared effects, particle templates drawn with white shape sprites tinted by their
// start colour: the muzzle flash and the ejected case of a shot, the sparks of a hard hit and the
// dust of a hit on the floor. None plays on awake and none destroys itself, so pooled copies can
// be played again; the case ejection emits only what its launcher asks for (one case a shot).
// Registering them also registers the weapons' timeline track and clip with the timeline reader.
class WeaponEffectsContent {
public:
    static constexpr const char* MuzzleFlash = "Templates/Weapons/Effects/MuzzleFlash";
    static constexpr const char* CaseEjection = "Templates/Weapons/Effects/CaseEjection";
    static constexpr const char* HitSparks = "Templates/Weapons/Effects/HitSparks";
    static constexpr const char* DustPuff = "Templates/Weapons/Effects/DustPuff";

    static void Register();
    // Builds the effect of one of the paths above on an object of another template (a weapon's own
    // muzzle flash or case ejection); nothing for another path.
    static void BuildInto(const char* path, engine::GameObject& root);
};

}  // namespace Content
