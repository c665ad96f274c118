#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "game/Scripts/Utils/Common/FSM/IFsmNode.h"
#include "game/Scripts/Utils/KeyText.h"

namespace Tarrowen::GameUtils::FSM {

// A finite-state machine whose states are the values of an enumeration, with one node object per key.
// The owner (the character's behaviour, its temperature, the wasps) registers the nodes, starts the
// machine once and calls Update/FixedUpdate from its own per-frame work; the machine has no clock of its
// own. A key without a node is logged on the platform log and leaves the machine without a current
// node until a key with a node is selected. Main thread only.
template <class TKey, class TNode>
requires std::derived_from<TNode, IFsmNode<TKey>>
class Fsm {
public:
    virtual ~Fsm() = default;

    virtual TKey SelectedNode() const { return _selectedNode; }
    // Changes the key only: no lookup, no hooks (the next Update looks the node up).
    virtual void SetSelectedNode(TKey key) { _selectedNode = key; }

    virtual bool Equals(TKey key1, TKey key2) const = 0;

    // Switches to the key's node without calling any hook.
    virtual void Force(TKey name) { SwitchNode(name); }

    virtual void Update(float dt) {
        SwitchNode(SelectedNode());
        if (SelectedNodeObj) {
            SelectedNodeObj->Update(dt);
        }
    }

    virtual void FixedUpdate(float dt) {
        if (SelectedNodeObj) {
            SelectedNodeObj->FixedUpdate(dt);
        }
    }

    // Stores the node under the key, replacing an earlier one; a null node is ignored.
    void SetNode(TKey key, std::shared_ptr<TNode> node) {
        if (node) {
            Nodes[key] = std::move(node);
        }
    }

    // Enters the first state, once: the node's OnEnter gets its own key.
    void Start(TKey name) {
        if (SelectedNodeObj) {
            return;
        }
        SetSelectedNode(name);
        TransitToNode(name, true);
    }

    // The old node learns where the machine goes (OnExit), then the switch, then the new node learns
    // where it came from (OnEnter). A transition to the current key happens only when forced.
    void TransitToNode(TKey key, bool force) {
        const TKey prev = SelectedNode();
        if (Equals(key, prev) && !force) {
            return;
        }
        if (SelectedNodeObj) {
            SelectedNodeObj->OnExit(key);
        }
        SwitchNode(key);
        if (SelectedNodeObj) {
            SelectedNodeObj->OnEnter(prev);
        }
    }

protected:
    Fsm() = default;

    // Selects the key and looks its node up. Overrides (a state-changed notification) call the base.
    virtual void SwitchNode(TKey name) {
        SetSelectedNode(name);
        const auto it = Nodes.find(name);
        SelectedNodeObj = it != Nodes.end() ? it->second : nullptr;
        if (!SelectedNodeObj) {
            engine::Log::Error(engine::Format("FSM[{0}] switch to empty node [{1}]",
                                              engine::DisplayNameOf(typeid(*this), true),
                                              ::Utils::KeyText(name)));
        }
    }

    std::unordered_map<TKey, std::shared_ptr<TNode>> Nodes;
    std::shared_ptr<TNode> SelectedNodeObj;

private:
    TKey _selectedNode{};
};

}  // namespace Tarrowen::GameUtils::FSM
