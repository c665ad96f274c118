/*
 * Fills a popup with one weapon's picture and upper-cased id, then waits for the OK button. Create
 * reads the id a single time, so the opener has to call Setup before it. A tap and a failed
 * configuration lookup both end in Close, which runs the opener's action and then asks the popup
 * service to hide the window.
 */
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"

#include <cctype>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

WeaponRewardGettingPopup::WeaponRewardGettingPopup(engine::GameObject* templateObject,
                                                   engine::RectTransform* parent)
    : EffectGuiBehaviour(templateObject, parent, WindowType::WeaponReward) {}

void WeaponRewardGettingPopup::Create() {
    EffectGuiBehaviour::Create();
    engine::Text* text = nullptr;
    if (TryGetElementComponent(TitleTextKey, text)) {
        titleText = engine::Ref<engine::Text>(text);
    }
    engine::Image* image = nullptr;
    if (TryGetElementComponent(ContentImageKey, image)) {
        contentImage = engine::Ref<engine::Image>(image);
    }
    engine::Button* button = nullptr;
    // The check on closeButton keeps a repeated Create from adding a second listener to the
    // button.
    if (!closeButton && TryGetElementComponent(OkButtonKey, button) && button != nullptr) {
        closeButton = engine::Ref<engine::Button>(button);
        closeListener = button->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }

    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const auto config = container ? container->TryGetConfig(weaponId) : nullptr;
    if (!config) {
        engine::Log::Error("[WeaponRewardGettingPopup] Not available WeaponConfig: " + weaponId +
                           "; the popup closes");
        // Closing is left to OnUpdate because Close does nothing until the popup is tapable. The
        // early return also skips the reward sound.
        closeWhenVisible = true;
        return;
    }
    std::string title = weaponId;
    for (char& c : title) {
        // std::toupper is undefined for negative values, hence the cast through unsigned char. An
        // id such as "ak_47" becomes "AK_47".
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (titleText) {
        titleText->SetText(title);
    }
    if (contentImage && config->UiConfig()) {
        contentImage->SetSprite(config->UiConfig()->ContentSprite().Get());
    }
    UiPopupServices::PlaySound("UI/QvMission");
}

void WeaponRewardGettingPopup::OnUpdate() {
    if (closeWhenVisible) {
        closeWhenVisible = false;
        Close();
    }
}

void WeaponRewardGettingPopup::OnCloseButtonClicked() {
    // The click sound belongs here and not in Close, so a popup that closes by itself makes no
    // click.
    UiPopupServices::PlaySound("UI/button_click");
    Close();
}

void WeaponRewardGettingPopup::Close() {
    // Once: a tap while it already closes does not run the opener's action again.
    if (!IsTapable()) {
        return;
    }
    if (action) {
        action();
    }
    UiPopupServices::HidePopup(WindowType::WeaponReward);
}

void WeaponRewardGettingPopup::Drop() {
    if (dropped) {
        return;
    }
    dropped = true;
    if (closeButton) {
        // The listener captures this, so it has to go before the base class drops the window.
        closeButton->OnClick().RemoveListener(closeListener);
    }
    closeButton = nullptr;
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Popups
