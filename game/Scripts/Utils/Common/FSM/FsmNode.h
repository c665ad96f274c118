#pragma once

#include <optional>

#include "engine/base/Delegate.h"
#include "game/Scripts/Utils/Common/FSM/ISelfCheckFsmNode.h"

namespace Tarrowen::GameUtils::FSM {

// The base of the game's nodes: holds the object the states act on (the character, a wasp, the
// temperature handler). A node overrides UpdateState for its per-frame work, CheckTransition to leave
// the state, and OnEnter/OnExit for set-up and tear-down; the defaults do nothing and stay put.
// FsmNode<TKey> (one argument) is the other form: three optional callbacks, registered nowhere.
template <class TState, class TTarget = void>
class FsmNode : public ISelfCheckFsmNode<TState> {
public:
    void OnEnter(TState /*from*/) override {}
    void OnExit(TState /*to*/) override {}
    void Update(float dt) override { UpdateState(dt); }
    std::optional<TState> CheckTransition() override { return std::nullopt; }
    virtual void UpdateState(float /*dt*/) {}
    void FixedUpdate(float /*dt*/) override {}

protected:
    TTarget target{};
};

template <class TKey>
class FsmNode<TKey, void> {
public:
    void OnEnter(TKey from) {
        if (onEnter) {
            onEnter(from);
        }
    }
    void OnExit(TKey to) {
        if (onExit) {
            onExit(to);
        }
    }
    void Update(float dt) {
        if (update) {
            update(dt);
        }
    }

    engine::Delegate<void(TKey)> onEnter;
    engine::Delegate<void(TKey)> onExit;
    engine::Delegate<void(float)> update;
};

}  // namespace Tarrowen::GameUtils::FSM
