/*
 * Looks up the services the cards use at each call and stores none of them. The static getters may
 * return null, so callers check the result, while the virtual methods are reached through Current
 * so that a registered replacement can take them over.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/MiniBank/MiniBankPopup.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens::Menu::Cards {

using Game::GameServices::GameServicesHub;

std::shared_ptr<Game::BusinessLogic::Base::IContextService> CardServices::Context() {
    return Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
}

std::shared_ptr<UiManager::IUiPopupManager> CardServices::PopupManager() {
    const auto ui = GameServicesHub::UiService();
    return ui ? ui->PopupManager() : nullptr;
}

std::shared_ptr<UiManager::IUiScreenManager> CardServices::ScreenManager() {
    const auto ui = GameServicesHub::UiService();
    return ui ? ui->ScreenManager() : nullptr;
}

// The callback must not be empty, as calling an empty std::function throws. Without an ad manager
// it runs before this method returns, so the caller's state has to be ready beforehand.
void CardServices::ShowRewardedVideo(const std::string& placement, std::function<void(AdResult)> callback) {
    const auto ads = GameServicesHub::AdvertisingManager();
    if (!ads) {
        callback(AdResult::Error);
        return;
    }
    ads->ShowRewardedVideo(placement, [callback](AdResult result) { callback(result); });
}

void CardServices::SetupMiniBank(
    UiManager::EffectGuiBehaviour& miniBank,
    const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config) {
    // The pointer form of dynamic_cast gives nullptr for another window class, where the reference
    // form would throw.
    if (auto* bank = dynamic_cast<Ui::Popups::MiniBank::MiniBankPopup*>(&miniBank)) {
        bank->Setup(config);
    }
}

CardServices& CardServices::Current() {
    return Game::GameServices::RegisteredOrShipped<CardServices>();
}

}  // namespace Ui::Screens::Menu::Cards
