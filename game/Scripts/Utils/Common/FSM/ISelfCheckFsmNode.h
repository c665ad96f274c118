#pragma once

#include <optional>

#include "game/Scripts/Utils/Common/FSM/IFsmNode.h"

namespace Tarrowen::GameUtils::FSM {

// A node that proposes its own next state on each update of a self-checking machine.
template <class TKey>
class ISelfCheckFsmNode : public virtual IFsmNode<TKey> {
public:
    // The key to switch to, or none to stay.
    virtual std::optional<TKey> CheckTransition() = 0;
};

}  // namespace Tarrowen::GameUtils::FSM
