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
// and the mini bank's hand-over. The video request and the mini-bank hand-over are seams for tests:
// by default the video goes to the game's ad manager and the mini bank's Setup gets the weapon.
class CardServices {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    using RewardedVideoRequest =
        std::function<void(const std::string& placement, std::function<void(AdResult)> callback)>;
    using MiniBankSetup = std::function<void(
        UiManager::EffectGuiBehaviour& miniBank,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config)>;

    static std::shared_ptr<Game::BusinessLogic::Base::IContextService> Context();
    static std::shared_ptr<UiManager::IUiPopupManager> PopupManager();
    static std::shared_ptr<UiManager::IUiScreenManager> ScreenManager();

    // Asks for a rewarded video; without an ad manager nothing is shown and the callback hears Error.
    static void ShowRewardedVideo(const std::string& placement, std::function<void(AdResult)> callback);
    // Replaces the video request (an empty function restores the ad manager).
    static void SetRewardedVideoRequest(RewardedVideoRequest request);

    // Gives the mini bank the weapon's configuration before it is shown (MiniBankPopup.Setup; a window
    // of another class gets nothing).
    static void SetupMiniBank(
        UiManager::EffectGuiBehaviour& miniBank,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);
    static void SetMiniBankSetup(MiniBankSetup setup);
};

}  // namespace Ui::Screens::Menu::Cards
