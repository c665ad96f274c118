#pragma once

#include <cstdint>

namespace Common::Timelines::SkeletalTimeline {

// What a skeletal timeline marker does (stored in markers by number).
enum class SkeletalTimelineActionType : std::int32_t {
    SetAnimation = 0,
    SetEmptyAnimation = 1,
    FlipX = 2,
    FlipY = 3,
};

}  // namespace Common::Timelines::SkeletalTimeline
