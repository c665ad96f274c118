#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the SavesRestoreIos models: one instance of each message type per model.
class SavesRestoreIosCategories {
public:
    class SavesRestoreIosMessage final : public MessageBus::IMessage {};

    std::shared_ptr<SavesRestoreIosMessage> savesRestoreIosMessage =
        std::make_shared<SavesRestoreIosMessage>();
};

}  // namespace Game::BusinessLogic::Models
