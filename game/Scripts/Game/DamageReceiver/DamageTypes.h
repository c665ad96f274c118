#pragma once

// The damage kinds shared by the whole game; a weapon's damage configuration carries one.
enum class DamageTypes {
    Default = 0,
    Acid = 1,
    Object = 2,
    ColdWeapon = 3,
    FirearmWeapon = 4,
    Explosive = 5,
    Embarrassing = 6,
    BeingCut = 7,
    Flood = 8,
    Electricity = 9,
    Fire = 10,
    Ground = 11,
    FishBite = 12,
    None = 13,
};
