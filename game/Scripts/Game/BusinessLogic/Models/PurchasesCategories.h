#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the Purchases models: one instance of each message type per model.
class PurchasesCategories {
public:
    class PurchasesMessage final : public MessageBus::IMessage {};

    std::shared_ptr<PurchasesMessage> purchasesMessage = std::make_shared<PurchasesMessage>();
};

}  // namespace Game::BusinessLogic::Models
