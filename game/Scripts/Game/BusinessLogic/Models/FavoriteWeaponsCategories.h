#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the FavoriteWeapons models: one instance of each message type per model.
class FavoriteWeaponsCategories {
public:
    class FavoriteWeaponsMessage final : public MessageBus::IMessage {};

    std::shared_ptr<FavoriteWeaponsMessage> favoriteWeaponsMessage =
        std::make_shared<FavoriteWeaponsMessage>();
};

}  // namespace Game::BusinessLogic::Models
