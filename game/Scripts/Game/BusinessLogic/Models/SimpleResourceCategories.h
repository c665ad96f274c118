#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"

namespace Game::BusinessLogic::Models {

// The message holder of the SimpleResource models: one instance of each message type per model.
class SimpleResourceCategories {
public:
    class ChangedSimpleResource final : public MessageBus::IMessage {};

    std::shared_ptr<ChangedSimpleResource> changed = std::make_shared<ChangedSimpleResource>();
};

}  // namespace Game::BusinessLogic::Models
