#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"

namespace TobbleTestSupport {

// The UI service answering the suite's own screen and popup managers (made with the service; a test
// may replace either).
template <class TScreens, class TPopups>
class StandInUiService final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }

    std::shared_ptr<TScreens> screens = std::make_shared<TScreens>();
    std::shared_ptr<TPopups> popups = std::make_shared<TPopups>();
};

}  // namespace TobbleTestSupport
