#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the UiElement models: one instance of each message type per model.
class UiElementCategories {
public:
    class ChangedMessage final : public MessageBus::IMessage {};

    std::shared_ptr<ChangedMessage> changedMessage = std::make_shared<ChangedMessage>();
};

}  // namespace Game::BusinessLogic::Models
