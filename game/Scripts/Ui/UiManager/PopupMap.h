#pragma once

#include <memory>

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "game/Scripts/Ui/UiManager/WindowBuilder.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The popup factory. Which types are popups, under which canvas they hang and which of them get the
// popup show/hide effect (PopupEffectBehaviour, scale and alpha) is fixed here; the class of each
// type is registered by the code that builds it, and its template is listed in the UI container
// record (Configs/Ui/UiContainerConfig: "uiPopupsContainer").
//
// A later window type adds itself with one line in its area's registration (run once at start-up,
// before the first scene, and by its tests):
//     Ui::UiManager::PopupMap::Register<Ui::Popups::SocialsPopup>(Ui::UiManager::WindowType::SocialPopup);
// A registration replaces the earlier one of the type (the provisional windows are replaced so).
class PopupMap {
public:
    // A new popup of the type, not yet created. A type that is not a popup type, or has no class
    // registered, raises ArgumentException "Cannot create popup with type: " + the type's name.
    static std::shared_ptr<EffectGuiBehaviour> GetPopup(WindowType type, const UiPopupsContainer* container);

    static void Register(WindowType type, WindowBuilder builder);
    template <class T>
    static void Register(WindowType type) {
        Register(type, BuilderOf<T>());
    }
    static bool IsRegistered(WindowType type);
    // Whether the table gives the type the popup effect.
    static bool HasPopupEffect(WindowType type);
};

}  // namespace Ui::UiManager
