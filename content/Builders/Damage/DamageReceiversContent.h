#pragma once

namespace Content {

// The damageable arena items: a crate that cracks (with its splinter burst), a fuel tank and a land
// mine, each drawn from shapes. The tank and the mine are wired to their explosive item by the
// weapon that places them.
class DamageReceiversContent {
public:
    static constexpr const char* CrackableCrate = "Templates/Damage/CrackableCrate";
    static constexpr const char* CrackEffect = "Templates/Damage/CrackEffect";
    static constexpr const char* FuelTank = "Templates/Damage/FuelTank";
    static constexpr const char* LandMine = "Templates/Damage/LandMine";

    static void Register();
};

}  // namespace Content
