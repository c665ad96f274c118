#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::Popups {

// What the popups reach of the game services: the popup manager, the interface mixer, the
// purchases service and the system's link opener. Each answers quietly (a warning) when its service is
// missing.
class UiPopupServices {
public:
    static std::shared_ptr<UiManager::IUiPopupManager> PopupManager();
    // PopupManager.Hide of the type.
    static void HidePopup(UiManager::WindowType type);
    // Plays the sound once on the interface mixer at volume 1.
    static void PlaySound(const std::string& soundId);
    static void StopSound(const std::string& soundId);
    // PurchasesService.PurchaseItem at the placement; without the service nothing is bought and the
    // callback is not called.
    static void PurchaseItem(const std::string& itemId, engine::Delegate<void(bool)> callback,
                             const std::string& placement);
    // Opens an http(s) page or a store link in the system's opener (no shell); anything else, an
    // empty link too, is refused and logged. True when the link was handed over.
    static bool OpenLink(const std::string& url);
};

}  // namespace Ui::Popups
