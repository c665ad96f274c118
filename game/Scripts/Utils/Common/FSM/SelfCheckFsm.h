#pragma once

#include "game/Scripts/Utils/Common/FSM/Fsm.h"
#include "game/Scripts/Utils/Common/FSM/ISelfCheckFsmNode.h"

namespace Tarrowen::GameUtils::FSM {

// The machine that asks its current node for a transition on every update, so that states leave
// themselves; the transition happens before any node updates in that call, and at most one per update.
template <class TKey, class TNode>
requires std::derived_from<TNode, ISelfCheckFsmNode<TKey>>
class SelfCheckFsm : public Fsm<TKey, TNode> {
public:
    bool checkTransitions() const { return _checkTransitions; }
    void SetCheckTransitions(bool check) { _checkTransitions = check; }

    void Update(float dt) override {
        this->SwitchNode(this->SelectedNode());
        if (_checkTransitions && this->SelectedNodeObj) {
            if (const auto next = this->SelectedNodeObj->CheckTransition()) {
                this->TransitToNode(*next, false);
            }
        }
        if (this->SelectedNodeObj) {
            this->SelectedNodeObj->Update(dt);
        }
    }

protected:
    SelfCheckFsm() = default;

private:
    bool _checkTransitions = true;
};

}  // namespace Tarrowen::GameUtils::FSM
