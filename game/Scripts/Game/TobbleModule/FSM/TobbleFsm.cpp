#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"

#include <memory>

namespace Game::TobbleModule::FSM {

TobbleFsm::TobbleFsm(Tobble* owner) : tobble(owner) {
    for (int state = static_cast<int>(TobbleStates::Initial);
         state <= static_cast<int>(TobbleStates::KickExplosive); ++state) {
        SetNode(static_cast<TobbleStates>(state),
                std::make_shared<Tarrowen::GameUtils::FSM::FsmNode<TobbleStates, Tobble*>>());
    }
    Start(TobbleStates::Initial);
}

}  // namespace Game::TobbleModule::FSM
