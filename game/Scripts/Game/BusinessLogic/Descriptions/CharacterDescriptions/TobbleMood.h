#pragma once

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// The face's mood levels, from the lowest up; moods compare by these numbers.
enum class TobbleMood {
    TobbleMoodVerySad = 0,
    TobbleMoodSad = 1,
    TobbleMoodNeutral = 2,
    TobbleMoodHappy = 3,
    TobbleMoodVeryHappy = 4,
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
