#pragma once

#include "game/Scripts/Common/Physics2D/WorldScale.h"

namespace Content {

// The pistol weapon and its bullet. The pistol is held under the finger: its firearm item fires
// through one barrel launcher (a bullet from the muzzle, the muzzle flash, one ejected case and a
// short recoil) and shows a straight dotted preview while held. The bullet is a fast bullet-flagged
// body pushed along its right axis when it appears, hurting what it hits, and removed on its first
// hit or after 2 s. The bullet plays the shot and case sounds ("ShotSound", "CaseSound") when it is
// shot and "HitSound" when it hits (the lists of the pistol's record, which bullets carry).
class PistolContent {
public:
    static constexpr const char* Pistol = "Templates/Weapons/Pistol";
    static constexpr const char* Bullet = "Templates/Weapons/PistolBullet";
    static constexpr const char* Record = "Configs/Weapons/Pistol";
    // World units a second, below the engine's cap of 100 (2 units per 0.02 s step), which does not
    // grow with the world's scale: 22.5 design units a second.
    static constexpr float BulletSpeed = 22.5f * Common::Physics2D::WorldScale::Length;
    static constexpr float BulletLifetime = 2.0f;

    static void Register();
};

}  // namespace Content
