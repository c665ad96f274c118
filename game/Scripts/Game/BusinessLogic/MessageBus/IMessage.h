#pragma once

namespace Game::BusinessLogic::MessageBus {

// The marker of every player-model message. Messages carry no data: they only say that a model of
// some kind changed; listeners read the new values from the models.
class IMessage {
public:
    virtual ~IMessage() = default;
};

}  // namespace Game::BusinessLogic::MessageBus
