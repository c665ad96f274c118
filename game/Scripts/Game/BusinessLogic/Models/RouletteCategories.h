#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Roulette models: one instance of each message type per model.
class RouletteCategories {
public:
    class RouletteShowMessage final : public MessageBus::IMessage {};

    std::shared_ptr<RouletteShowMessage> rouletteShowMessage = std::make_shared<RouletteShowMessage>();
};

}  // namespace Game::BusinessLogic::Models
