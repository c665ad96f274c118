#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the NoAds models: one instance of each message type per model.
class NoAdsCategories {
public:
    class NoAdsBoughtMessage final : public MessageBus::IMessage {};

    std::shared_ptr<NoAdsBoughtMessage> noAdsBoughtMessage = std::make_shared<NoAdsBoughtMessage>();
};

}  // namespace Game::BusinessLogic::Models
