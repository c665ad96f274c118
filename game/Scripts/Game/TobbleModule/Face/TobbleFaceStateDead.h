#pragma once

#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceState.h"

namespace Game::TobbleModule {

// Dead: one random independent Dead speech, once.
class TobbleFaceStateDead : public TobbleFaceState {
public:
    using TobbleFaceState::TobbleFaceState;
    void Start() override;
};

}  // namespace Game::TobbleModule
