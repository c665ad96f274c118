#pragma once

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ModuleSerializableDictionary.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The popup templates by window type, stored as {"popupsContainer": {"keysList": [types as
// numbers], "valuesList": [template paths]}}.
class UiPopupsContainer {
public:
    using PopupsContainer =
        Modules::General::ModuleSerializableDictionary<WindowType, engine::AssetRef<engine::GameObject>>;

    PopupsContainer popupsContainer;

    // The template of the type; nullptr when the type is not listed (or its template is missing).
    engine::GameObject* GetTemplate(WindowType type) const {
        engine::AssetRef<engine::GameObject> found;
        return popupsContainer.TryGetValue(type, found) ? found.Get().get() : nullptr;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("popupsContainer", popupsContainer);
    }
};

}  // namespace Ui::UiManager
