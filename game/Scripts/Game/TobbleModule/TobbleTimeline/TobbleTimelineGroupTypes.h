#pragma once

namespace Game::TobbleModule::TobbleTimeline {

// Which timeline groups a body timeline belongs to (a set).
enum class TobbleTimelineGroupTypes : int {
    None = 0,
    CapturedByFinger = 2,
    DamageReaction = 4,
    Idle = 8,
    WeaponCapture = 16,
    CustomTimeline = 32,
    KickExplosive = 64,
    WeaponSwimming = 128,
    All = 254,
};

constexpr bool Intersects(TobbleTimelineGroupTypes a, TobbleTimelineGroupTypes b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace Game::TobbleModule::TobbleTimeline
