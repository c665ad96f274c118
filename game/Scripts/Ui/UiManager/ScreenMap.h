#pragma once

#include <memory>

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"
#include "game/Scripts/Ui/UiManager/WindowBuilder.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The screen factory: which types are screens and under which canvas they hang is fixed here; the
// class of each type is registered by the code that builds it (as with PopupMap), its template is
// listed in the UI container record ("uiScreensContainer").
//     Ui::UiManager::ScreenMap::Register<Ui::Screens::Menu::MenuScreen>(Ui::UiManager::WindowType::Menu);
class ScreenMap {
public:
    // A new screen of the type, not yet created; ArgumentException "Cannot create popup with type: "
    // + the type's name for a type that is not a screen type or has no class registered.
    static std::shared_ptr<EffectGuiBehaviour> GetScreen(WindowType type,
                                                         const UiScreensContainer* container);

    static void Register(WindowType type, WindowBuilder builder);
    template <class T>
    static void Register(WindowType type) {
        Register(type, BuilderOf<T>());
    }
    static bool IsRegistered(WindowType type);
};

}  // namespace Ui::UiManager
