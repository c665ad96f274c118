#pragma once

// The damage kinds as a set: a reaction or receiver lists every kind it answers. Default has its own
// bit (8192); every other kind is 1 shifted left by its DamageTypes value.
enum class DamageTypeFlags : int {
    None = 0,
    Acid = 2,
    Object = 4,
    ColdWeapon = 8,
    FirearmWeapon = 16,
    Explosive = 32,
    Embarrassing = 64,
    BeingCut = 128,
    Flood = 256,
    Electricity = 512,
    Fire = 1024,
    Ground = 2048,
    FishBite = 4096,
    Default = 8192,
};
