#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the SlotsRoulette models: one instance of each message type per model.
class SlotsRouletteCategories {
public:
    class SlotsRouletteMessage final : public MessageBus::IMessage {};

    std::shared_ptr<SlotsRouletteMessage> slotsRouletteMessage = std::make_shared<SlotsRouletteMessage>();
};

}  // namespace Game::BusinessLogic::Models
