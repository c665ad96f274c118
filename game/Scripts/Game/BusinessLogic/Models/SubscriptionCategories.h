#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Subscription models: one instance of each message type per model.
class SubscriptionCategories {
public:
    class SubscriptionMessage final : public MessageBus::IMessage {};
    class SubscriptionActivatedMessage final : public MessageBus::IMessage {};

    std::shared_ptr<SubscriptionMessage> subscriptionMessage = std::make_shared<SubscriptionMessage>();
    std::shared_ptr<SubscriptionActivatedMessage> subscriptionActivatedMessage =
        std::make_shared<SubscriptionActivatedMessage>();
};

}  // namespace Game::BusinessLogic::Models
