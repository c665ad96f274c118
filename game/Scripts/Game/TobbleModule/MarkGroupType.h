#pragma once

namespace Game::TobbleModule {

// The groups of damage marks; each part holds one root object per group from 1 to 4.
enum class MarkGroupType {
    None = 0,
    SimpleDamageMarks = 1,
    SkinningMarks = 2,
    BloodSpotMarks = 3,
    SurfaceMarks = 4
};

}  // namespace Game::TobbleModule
