/*
 * Gives popups short static calls to services that may be absent. Each call that needs a service
 * asks GameServicesHub for it anew and keeps nothing between calls, so a service registered later
 * is found by the next call.
 */
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Purchases/PurchasesService.h"

namespace Ui::Popups {

using Game::GameServices::GameServicesHub;

// Null when either the interface service or its popup manager is missing, so callers have to check
// the result as HidePopup does.
std::shared_ptr<UiManager::IUiPopupManager> UiPopupServices::PopupManager() {
    const auto ui = GameServicesHub::UiService();
    auto manager = ui ? ui->PopupManager() : nullptr;
    if (!manager) {
        engine::Log::Warning("[UiPopupServices] no popup manager");
    }
    return manager;
}

void UiPopupServices::HidePopup(UiManager::WindowType type) {
    if (const auto manager = PopupManager()) {
        manager->Hide(type);
    }
}

void UiPopupServices::PlaySound(const std::string& soundId) {
    const auto sound = GameServicesHub::SoundManager();
    // A missing sound manager or mixer leaves the sound unplayed without a log line.
    if (sound && sound->UIMixerController() != nullptr) {
        sound->UIMixerController()->PlayOneSound2D(soundId, 1.0f);
    }
}

void UiPopupServices::PurchaseItem(const std::string& itemId, engine::Delegate<void(bool)> callback,
                                   const std::string& placement) {
    const auto purchases = GameServicesHub::PurchasesService();
    if (!purchases) {
        engine::Log::Warning("[UiPopupServices] no purchases service: nothing bought");
        return;
    }
    purchases->PurchaseItem(itemId, std::move(callback), placement);
}

// Stops by the sound's id, so a loop started elsewhere on this mixer, such as the ticket's, can be
// ended from here.
void UiPopupServices::StopSound(const std::string& soundId) {
    const auto sound = GameServicesHub::SoundManager();
    if (sound && sound->UIMixerController() != nullptr) {
        sound->UIMixerController()->StopSound(soundId);
    }
}

bool UiPopupServices::OpenLink(const std::string& url) {
    // The result is OpenURL's own, passed on unchanged.
    return engine::Application::OpenURL(url);
}

}  // namespace Ui::Popups
