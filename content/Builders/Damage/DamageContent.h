#pragma once

namespace Content {

// The character's damage content: the bruise, blood-spot and tearing-off mark sets and the blood
// burst, each a template drawn from shapes.
class DamageContent {
public:
    static constexpr const char* BruiseMarks = "Templates/Damage/BruiseMarks";
    static constexpr const char* BloodSpotMarks = "Templates/Damage/BloodSpotMarks";
    static constexpr const char* TearingOffMarks = "Templates/Damage/TearingOffMarks";
    static constexpr const char* BloodBurst = "Templates/Damage/BloodBurst";

    static void Register();
};

}  // namespace Content
