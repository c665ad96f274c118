#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the SocialNet models: one instance of each message type per model.
class SocialNetCategories {
public:
    class InstagramSubscribeMessage final : public MessageBus::IMessage {};
    class FriendAddedMessage final : public MessageBus::IMessage {};

    std::shared_ptr<InstagramSubscribeMessage> instagramSubscribeMessage =
        std::make_shared<InstagramSubscribeMessage>();
    std::shared_ptr<FriendAddedMessage> friendAddedMessage = std::make_shared<FriendAddedMessage>();
};

}  // namespace Game::BusinessLogic::Models
