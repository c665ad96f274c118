#pragma once

namespace Game::TobbleModule::Components {

// A part's own health record as the template sets it.
struct TobbleDamageData {
    float health = 100.0f;
    float healthForMark = 10.0f;
};

}  // namespace Game::TobbleModule::Components
