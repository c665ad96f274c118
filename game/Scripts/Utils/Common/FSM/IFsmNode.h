#pragma once

namespace Tarrowen::GameUtils::FSM {

// One state of an enum-keyed machine: told when it becomes current and when it stops being current,
// and updated while current by the machine's owner.
template <class TKey>
class IFsmNode {
public:
    virtual ~IFsmNode() = default;
    // `from` is the previous key (the node's own key on the first entry).
    virtual void OnEnter(TKey from) = 0;
    // `to` is the next key.
    virtual void OnExit(TKey to) = 0;
    virtual void Update(float dt) = 0;
    virtual void FixedUpdate(float dt) = 0;
};

}  // namespace Tarrowen::GameUtils::FSM
