#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmState.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Utils/Common/FSM/SelfCheckFsm.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::FSM {

using TobbleStateNode = Tarrowen::GameUtils::FSM::ISelfCheckFsmNode<TobbleStates>;

// The character's behaviour state machine: one node per state, started in Initial. Each update
// re-selects the current state (raising OnStateChanged), lets it propose its successor, then updates
// the state that is current.
class TobbleFsm : public Tarrowen::GameUtils::FSM::SelfCheckFsm<TobbleStates, TobbleStateNode> {
public:
    explicit TobbleFsm(Tobble* tobble);

    // Raised on every selection of a state: every update and every transition.
    engine::Event<TobbleStates> OnStateChanged;

    bool Equals(TobbleStates key1, TobbleStates key2) const override { return key1 == key2; }
    Tobble* GetTobble() const { return tobble; }
    // The node of a state (every state has one).
    TobbleFsmState* State(TobbleStates state) const;
    // Drops every state node.
    void Drop();
    bool Dropped() const { return dropped; }

protected:
    void SwitchNode(TobbleStates name) override;

private:
    Tobble* tobble;
    std::vector<std::shared_ptr<TobbleFsmState>> states;
    bool dropped = false;
};

}  // namespace Game::TobbleModule::FSM
