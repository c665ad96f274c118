#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the PercentWeapons models: one instance of each message type per model.
class PercentWeaponsCategories {
public:
    class PercentWeaponsMessage final : public MessageBus::IMessage {};

    std::shared_ptr<PercentWeaponsMessage> percentWeaponsMessage = std::make_shared<PercentWeaponsMessage>();
};

}  // namespace Game::BusinessLogic::Models
