/*
 * Shows the splash picture on a raw image and can put a status line over the start-up. Create
 * loads the texture through splashHelper and keeps it in loaderImage until Drop hands it back.
 * With no "_Screen" element nothing is loaded, and with no picture the template's look stays.
 */
#include "game/Scripts/Ui/Screens/LoadingScreen/LoadingScreen.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Ui::Screens {

LoadingScreen::LoadingScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
    : GUIBehaviour(templateObject, parent) {}

void LoadingScreen::Create() {
    GUIBehaviour::Create();
    // Builds the map that the element lookups here and in ShowStatus rely on.
    CreateElementsMap("_");
    engine::RawImage* screen = nullptr;
    if (!TryGetElementComponent(ScreenKey, screen) || screen == nullptr) {
        return;
    }
    loaderImage = splashHelper.LoadSplash();
    if (!loaderImage) {
        return;
    }
    screen->SetTexture(loaderImage);
    screen->SetColor(engine::Color::White());
    const engine::Vector2 size = splashHelper.SplashSize();
    if (auto* layout = screen->GetComponent<engine::LayoutElement>()) {
        layout->SetPreferredWidth(size.x);
        layout->SetPreferredHeight(size.y);
    }
    // No layout group sits above the picture, so its rectangle takes the size as well.
    if (auto* rect = screen->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(size);
    }
}

void LoadingScreen::Drop() {
    if (dropped()) {
        return;
    }
    // The picture is held as a plain Texture while the helper takes a Texture2D; the cast gives
    // null for another kind.
    splashHelper.UnloadSplash(std::dynamic_pointer_cast<engine::Texture2D>(loaderImage));
    loaderImage.reset();
    GUIBehaviour::Drop();
}

void LoadingScreen::ShowStatus(const std::string& text) {
    if (dropped()) {
        return;
    }
    engine::Text* status = nullptr;
    if (TryGetElementComponent(StatusKey, status) && status != nullptr) {
        status->SetText(text);
        // Switched on here because the template may keep the line hidden.
        status->GetGameObject().SetActive(true);
    }
}

}  // namespace Ui::Screens
