#pragma once

#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Utils/Common/FSM/FsmNode.h"
#include "game/Scripts/Utils/Common/FSM/SelfCheckFsm.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::FSM {

using TobbleStateNode = Tarrowen::GameUtils::FSM::ISelfCheckFsmNode<TobbleStates>;

// The character's behaviour state machine. It starts in Initial; the states themselves come with the
// behaviour, and until then every state is a node that does nothing.
class TobbleFsm : public Tarrowen::GameUtils::FSM::SelfCheckFsm<TobbleStates, TobbleStateNode> {
public:
    explicit TobbleFsm(Tobble* tobble);

    bool Equals(TobbleStates key1, TobbleStates key2) const override { return key1 == key2; }
    Tobble* GetTobble() const { return tobble; }
    void Drop() { dropped = true; }
    bool Dropped() const { return dropped; }

private:
    Tobble* tobble;
    bool dropped = false;
};

}  // namespace Game::TobbleModule::FSM
