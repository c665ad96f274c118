#pragma once

#include "game/Scripts/Common/Physics2D/WorldScale.h"

namespace Content {

// The two animated pistols, "Golden Pistol" and "Royal Pistol", their pooled bullets and the case
// they eject. Each gun fires through the shared pistol timelines (Timelines/Weapons/Pistols: Start,
// a looping Shoot whose "Shoot" signal fires, Reload, Idle, and a glint in the background) on one
// director for the cycle and one for the glint. A shot takes a bullet from the gun's "Bullets" pool
// at the muzzle, ejects a case and plays "ShotSound"; a bullet flies with a short trail, hurts
// what it hits ("HitSound") and goes back to the pool on its first hit or after 2 s. The royal gun
// draws each bullet from its list of bullets.
class AnimatedPistolContent {
public:
    static constexpr const char* GoldenPistol = "Templates/Weapons/GoldenPistol";
    static constexpr const char* RoyalPistol = "Templates/Weapons/RoyalPistol";
    static constexpr const char* GoldenBullet = "Templates/Weapons/GoldenPistolBullet";
    static constexpr const char* RoyalBullet = "Templates/Weapons/RoyalPistolBullet";
    static constexpr const char* Case = "Templates/Weapons/PistolCase";
    static constexpr const char* GoldenRecord = "Configs/Weapons/GoldenPistol";
    static constexpr const char* RoyalRecord = "Configs/Weapons/RoyalPistol";
    // As the plain pistol's bullet: below the engine's 2 units a step.
    static constexpr float BulletSpeed = 22.5f * Common::Physics2D::WorldScale::Length;
    static constexpr float BulletLifetime = 2.0f;
    static constexpr float CaseFadeDelay = 0.4f;
    static constexpr float CaseFadeDuration = 0.3f;

    static void Register();
};

}  // namespace Content
