#pragma once

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The parent canvas of each window type, looked up anew on every build from the scene data of the
// active scene: "SubscriptionUiCanvas" for the subscription screens, "MainUiCanvas" for the HUD,
// "UiCanvas" for every other window. Nothing when the scene service or the canvas is missing.
class UiCanvases {
public:
    static engine::RectTransform* ParentFor(WindowType type);
};

}  // namespace Ui::UiManager
