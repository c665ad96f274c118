/*
 * Ends the menu roulette by returning to the menu, whether or not something was won. A weapon
 * reward takes a detour through a popup whose close action leads to the same place.
 */
#include "game/Scripts/Ui/Screens/Roulette/MenuRouletteScreen.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"

namespace Ui::Screens::Roulette {

using UiManager::WindowType;

MenuRouletteScreen::MenuRouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
    : RouletteScreen(templateObject, parent, WindowType::MenuRoulette) {}

void MenuRouletteScreen::OnRewardGettingFinished() {
    ShowScreen(WindowType::Menu, WindowType::None);
}

void MenuRouletteScreen::OnRewardDidNotGet() {
    ShowScreen(WindowType::Menu, WindowType::None);
}

void MenuRouletteScreen::OnWeaponRewardGettingFinished(const std::shared_ptr<WeaponData>& data) {
    const auto popups = Popups::UiPopupServices::PopupManager();
    std::shared_ptr<Popups::WeaponRewardGettingPopup> popup;
    // A failed popup lookup is logged and leaves popup null, which the check below handles.
    try {
        popup = popups ? popups->Get<Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MenuRouletteScreen] the weapon reward did not open: ") +
                           error.what());
    }
    // Without a popup nothing would ever run the close action, so the player is sent to the menu
    // directly.
    if (!popup) {
        OnRewardGettingFinished();
        return;
    }
    popup->Setup(data ? data->weaponId : std::string());
    // Set before the popup is shown; the lambda captures nothing, so it does not depend on this
    // screen still existing.
    popup->AddCloseAction([] { ShowScreen(WindowType::Menu, WindowType::None); });
    popups->ShowPopup(popup, WindowType::None, 0.0f);
}

}  // namespace Ui::Screens::Roulette
