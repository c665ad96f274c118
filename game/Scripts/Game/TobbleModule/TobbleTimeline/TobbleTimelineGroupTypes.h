#pragma once

namespace Game::TobbleModule::TobbleTimeline {

// Which timeline groups a body timeline belongs to (a set).
enum class TobbleTimelineGroupTypes : int {
    None = 0,
};

constexpr bool Intersects(TobbleTimelineGroupTypes a, TobbleTimelineGroupTypes b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace Game::TobbleModule::TobbleTimeline
