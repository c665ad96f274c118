/*
 * Names the results a spin can report; CalculateSpinResults sets None first and leaves it there
 * when the service is not initialised.
 */
#pragma once

#include "engine/base/Type.h"

namespace Game::GameServices::SlotsRouletteServices {

// The outcome of one slot-machine spin.
enum class SpinRewardType { None = 0, WinNewCard = 1, WinRepeatedCard = 2, LossTease = 3, Loss = 4 };

}  // namespace Game::GameServices::SlotsRouletteServices

ENGINE_REGISTER_TYPE(Game::GameServices::SlotsRouletteServices::SpinRewardType,
                     "Game.GameServices.SlotsRouletteServices", "SpinRewardType");
