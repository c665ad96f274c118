#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Weapon models: one instance of each message type per model.
class WeaponCategories {
public:
    class WeaponBuyMessage final : public MessageBus::IMessage {};

    std::shared_ptr<WeaponBuyMessage> buyMessage = std::make_shared<WeaponBuyMessage>();
};

}  // namespace Game::BusinessLogic::Models
