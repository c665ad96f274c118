#pragma once

// The kind of the character's reaction animations to a weapon that is merely near; content stores
// it as its number.
enum class WeaponReactionType {
    None = 0,
    Avoidance = 1,
};
