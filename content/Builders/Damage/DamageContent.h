#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The character's damage content: the bruise, blood-spot and tearing-off mark sets, the blood
// burst, the medium explosion and the arena's screen blood spots (three variants of each size,
// "Templates/Damage/ScreenSpots/Small1" ... "Large3"), each a template drawn from shapes, and the
// bones a bones kill scatters.
class DamageContent {
public:
    static constexpr const char* BruiseMarks = "Templates/Damage/BruiseMarks";
    static constexpr const char* BloodSpotMarks = "Templates/Damage/BloodSpotMarks";
    // The soot an explosion leaves.
    static constexpr const char* ScorchMarks = "Templates/Damage/ScorchMarks";
    static constexpr const char* TearingOffMarks = "Templates/Damage/TearingOffMarks";
    static constexpr const char* BloodBurst = "Templates/Damage/BloodBurst";
    static constexpr const char* MediumExplosion = "Templates/Damage/MediumExplosion";
    static constexpr const char* ScreenSpots = "Templates/Damage/ScreenSpots/";
    // Screen spots lie over the arena's floor (-50) and behind the character.
    static constexpr int ScreenSpotOrder = -40;
    static constexpr const char* MediumExplosionSound = "Sounds/Character/Explosion/medium_explosion";

    static void Register();
    // Fills the character's (inactive) bones object: skull, ribs, pelvis and limb bones, each a free
    // body the bones kill throws upwards.
    static void AddBones(engine::GameObject& bones);
};

}  // namespace Content
