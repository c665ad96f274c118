#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the CurrentLevel models: one instance of each message type per model.
class CurrentLevelCategories {
public:
    class LevelChangedMessage final : public MessageBus::IMessage {};

    std::shared_ptr<LevelChangedMessage> levelChangedMessage = std::make_shared<LevelChangedMessage>();
};

}  // namespace Game::BusinessLogic::Models
