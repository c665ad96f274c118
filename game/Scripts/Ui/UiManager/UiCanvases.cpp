/*
 * Picks the canvas a new window hangs under, from the data of the active scene.
 */
#include "game/Scripts/Ui/UiManager/UiCanvases.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::UiManager {

engine::RectTransform* UiCanvases::ParentFor(WindowType type) {
    const auto scenes = Game::GameServices::GameServicesHub::SceneService();
    const auto data = scenes ? scenes->GetSceneData(engine::SceneManager::GetActiveScene().Name()) : nullptr;
    if (!data) {
        return nullptr;
    }
    engine::Canvas* canvas = nullptr;
    switch (type) {
        case WindowType::MainUi:
            canvas = data->mainUiCanvas.Get();
            break;
        case WindowType::Subscription:
        case WindowType::FirstStartSubscription:
            canvas = data->subscriptionUiCanvas.Get();
            break;
        // Takes in other screens too: Menu, for example, lands on uiCanvas beside the popups.
        default:
            canvas = data->uiCanvas.Get();
            break;
    }
    // Null goes on to the window's builder as its parent, since the factories do not check it.
    return canvas != nullptr ? canvas->GetRectTransform() : nullptr;
}

}  // namespace Ui::UiManager
