#pragma once

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ModuleSerializableDictionary.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The screen templates by window type, stored as {"screensContainer": {"keysList": [types as
// numbers], "valuesList": [template paths]}}.
class UiScreensContainer {
public:
    using ScreensContainer =
        Modules::General::ModuleSerializableDictionary<WindowType, engine::AssetRef<engine::GameObject>>;

    ScreensContainer screensContainer;

    // The template of the type; nullptr when the type is not listed (or its template is missing).
    engine::GameObject* GetTemplate(WindowType type) const {
        engine::AssetRef<engine::GameObject> found;
        return screensContainer.TryGetValue(type, found) ? found.Get().get() : nullptr;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("screensContainer", screensContainer);
    }
};

}  // namespace Ui::UiManager
