#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"

namespace Game::GameServices::UiServices {

// Opens and closes windows by type through its screen and popup managers.
class IUiService {
public:
    virtual ~IUiService() = default;

    virtual void Initialize() = 0;
    virtual std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const = 0;
    virtual std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const = 0;
};

}  // namespace Game::GameServices::UiServices

ENGINE_REGISTER_TYPE(Game::GameServices::UiServices::IUiService, "Game.GameServices.UiServices",
                     "IUiService");
