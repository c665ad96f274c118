#pragma once

namespace Game::BusinessLogic::MessageBus {

// The contract of the player data's bus. Publish, Subscribe and UnSubscribe are templates over the
// message type (MessageBus); C++ has no virtual templates, so only the untyped operation is here.
class IMessageBus {
public:
    virtual ~IMessageBus() = default;

    virtual void ClearAllSubscriptions() = 0;
};

}  // namespace Game::BusinessLogic::MessageBus
