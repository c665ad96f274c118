#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the ActivatedWeapon models: one instance of each message type per model.
class ActivatedWeaponCategories {
public:
    class WeaponActivatedMessage final : public MessageBus::IMessage {};

    std::shared_ptr<WeaponActivatedMessage> activatedMessage = std::make_shared<WeaponActivatedMessage>();
};

}  // namespace Game::BusinessLogic::Models
