#pragma once

namespace Content {

// The grenades: a throwing weapon held under the finger with a dotted parabola, and the grenade it
// throws (a small body that ticks with a blinking light for 2.5 s, then blows: everything near is
// pushed away, the character hurt once and marked where the blast reached it; a flash, a camera
// shake when something was pushed, a bang). At most 3 lie in the arena, the oldest going first.
// "Grenade" and "Lucky Grenade" share the templates (the thrown object takes the weapon's record);
// the lucky one's record shatters the knocked-out character into the bone pieces below.
class GrenadeContent {
public:
    static constexpr const char* Grenade = "Templates/Weapons/Grenade";
    static constexpr const char* Item = "Templates/Weapons/GrenadeItem";
    // The pieces of the shattered skeleton.
    static constexpr const char* BonePieces[] = {"Templates/Weapons/Effects/BonePieceSkull",
                                                 "Templates/Weapons/Effects/BonePieceRib",
                                                 "Templates/Weapons/Effects/BonePieceBone"};
    // Design units, times the world's length when built.
    static constexpr float Radius = 2.5f;
    static constexpr float Force = 12.0f;

    static void Register();
};

}  // namespace Content
