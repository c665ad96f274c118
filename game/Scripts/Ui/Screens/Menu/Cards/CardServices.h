#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"

namespace Game::BusinessLogic::Base {
class IContextService;
}

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Ui::UiManager {
class EffectGuiBehaviour;
}

namespace Ui::Screens::Menu::Cards {

// What the cards reach of the game: the player context, the window managers, the rewarded videos
// and the mini bank's hand-over. The videos go to the game's ad manager and the mini bank's Setup
// gets the weapon; a test registers a stand-in derived from this class under CardServices to take
// the videos and the hand-over itself.
class CardServices {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;

    virtual ~CardServices() = default;

    static std::shared_ptr<Game::BusinessLogic::Base::IContextService> Context();
    static std::shared_ptr<UiManager::IUiPopupManager> PopupManager();
    static std::shared_ptr<UiManager::IUiScreenManager> ScreenManager();

    // Asks for a rewarded video; without an ad manager nothing is shown and the callback hears Error.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(AdResult)> callback);
    // Gives the mini bank the weapon's configuration before it is shown (MiniBankPopup.Setup; a window
    // of another class gets nothing).
    virtual void SetupMiniBank(
        UiManager::EffectGuiBehaviour& miniBank,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);

    // The registered card services (a test's), else the shipped ones.
    static CardServices& Current();
};

}  // namespace Ui::Screens::Menu::Cards
