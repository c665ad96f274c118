/*
 * Wires the popup's buttons on creation and unwires them on drop. A tap on a link button picks its
 * address from the config, plays the click and passes the address to the system's opener through
 * UiPopupServices. A tap on the background asks the popup manager to hide the popup instead, with
 * no click sound.
 */
#include "game/Scripts/Ui/Popups/SocialsPopup.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

SocialsPopup::SocialsPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : EffectGuiBehaviour(templateObject, parent, WindowType::SocialPopup) {}

void SocialsPopup::Create() {
    EffectGuiBehaviour::Create();
    const auto configs = GameServicesHub::ConfigsService();
    config = configs ? configs->SocialsPopupConfig() : nullptr;
    if (!config) {
        engine::Log::Warning("[SocialsPopup] no SocialsPopupConfig: the links open nothing");
    }
    // Takes off listeners left from an earlier Create; without this a second Create would make one
    // tap open its link twice.
    Unwire();
    Wire(BackgroundButtonKey, [] { UiPopupServices::HidePopup(WindowType::SocialPopup); });
    // The config is read at the tap, not here; when it is null an empty link is passed on.
    Wire(TwitterButtonKey, [this] { OpenLink(config ? config->twitterLink : std::string()); });
    Wire(InstagramButtonKey, [this] { OpenLink(config ? config->instagramLink : std::string()); });
    Wire(YoutubeButtonKey, [this] { OpenLink(config ? config->youtubeLink : std::string()); });
    Wire(FacebookButtonKey, [this] { OpenLink(config ? config->facebookLink : std::string()); });
    Wire(RateUsButtonKey, [this] { OpenLink(config ? config->RateUsLink() : std::string()); });
}

void SocialsPopup::Drop() {
    // The listeners capture this, so they come off before the base class drops the popup.
    Unwire();
    EffectGuiBehaviour::Drop();
}

void SocialsPopup::Wire(const char* key, std::function<void()> action) {
    engine::Button* button = nullptr;
    if (!TryGetElementComponent(key, button) || button == nullptr) {
        engine::Log::Warning(std::string("[SocialsPopup] no button ") + key);
        return;
    }
    // The listener handle is kept beside its button because RemoveListener needs both.
    buttons.push_back(
        {engine::Ref<engine::Button>(button), button->OnClick().AddListener(std::move(action))});
}

void SocialsPopup::Unwire() {
    for (auto& wiring : buttons) {
        if (wiring.button) {
            wiring.button->OnClick().RemoveListener(wiring.listener);
        }
    }
    buttons.clear();
}

void SocialsPopup::OpenLink(const std::string& link) const {
    UiPopupServices::PlaySound("UI/button_click");
    UiPopupServices::OpenLink(link);
}

}  // namespace Ui::Popups
