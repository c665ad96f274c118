#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Offer models: one instance of each message type per model.
class OfferCategories {
public:
    class OfferMessage final : public MessageBus::IMessage {};

    std::shared_ptr<OfferMessage> offerMessage = std::make_shared<OfferMessage>();
};

}  // namespace Game::BusinessLogic::Models
