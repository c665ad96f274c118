#pragma once

#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"

namespace Game::BusinessLogic::Descriptions {

// The window templates of the UI service by window type: {"uiScreensContainer": {"screensContainer":
// {...}}, "uiPopupsContainer": {"popupsContainer": {...}}} (each a keys/values list pair).
class UiContainerConfig {
public:
    Ui::UiManager::UiScreensContainer uiScreensContainer;
    Ui::UiManager::UiPopupsContainer uiPopupsContainer;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("uiScreensContainer", uiScreensContainer);
        reader.Field("uiPopupsContainer", uiPopupsContainer);
    }
};

}  // namespace Game::BusinessLogic::Descriptions
