#pragma once

#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceState.h"

namespace Game::TobbleModule {

// Silent: shows the current mood's mouth; leaving it switches the skeletal face off.
class TobbleFaceStateIdle : public TobbleFaceState {
public:
    using TobbleFaceState::TobbleFaceState;
    void Start() override;
    void Exit() override;
};

}  // namespace Game::TobbleModule
