/*
 * Names the five states that key the temperature machine's nodes.
 */
#pragma once

namespace Game::TobbleModule::Temperature {

enum class TobbleTemperatureStates { Neutral = 0, Fire = 1, Fume = 2, Cold = 3, Freeze = 4 };

}  // namespace Game::TobbleModule::Temperature
