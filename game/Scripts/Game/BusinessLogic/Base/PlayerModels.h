#pragma once

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"

namespace Game::BusinessLogic::Base {

// How models reach each other: through the registered player context, by key in "Player".
struct PlayerModels {
    // InvalidOperationException while no context is registered; otherwise IContextService::GetChild.
    template <class T>
    static std::shared_ptr<T> Get(const std::string& key) {
        const auto context = Modules::General::Services::GetService<IContextService>();
        if (!context) {
            throw engine::InvalidOperationException("The player context is not registered");
        }
        return context->template GetChild<T>(key);
    }
};

}  // namespace Game::BusinessLogic::Base
