#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Blood models: one instance of each message type per model.
class BloodCategories {
public:
    class BloodMessage final : public MessageBus::IMessage {};

    std::shared_ptr<BloodMessage> bloodMessage = std::make_shared<BloodMessage>();
};

}  // namespace Game::BusinessLogic::Models
