#include "game/Scripts/Ui/Screens/LoadingScreen/LoadingScreen.h"

#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Ui::Screens {

namespace {

// The build's own splash picture and its size in pixels, or nothing.
std::shared_ptr<engine::Sprite> LoadSplash() {
    if (!engine::Resources::HasLoader<engine::Sprite>()) {
        return nullptr;
    }
    return engine::Resources::Load<engine::Sprite>(LoadingScreen::SplashSpritePath);
}

}  // namespace

LoadingScreen::LoadingScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
    : GUIBehaviour(templateObject, parent) {}

void LoadingScreen::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::RawImage* screen = nullptr;
    if (!TryGetElementComponent(ScreenKey, screen) || screen == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Sprite> splash = LoadSplash();
    if (!splash || !splash->GetTexture()) {
        return;
    }
    loaderImage = splash->GetTexture();
    screen->SetTexture(loaderImage);
    screen->SetUvRect(splash->UvRect());
    if (auto* layout = screen->GetComponent<engine::LayoutElement>()) {
        layout->SetPreferredWidth(splash->GetRect().width);
        layout->SetPreferredHeight(splash->GetRect().height);
    }
}

void LoadingScreen::Drop() {
    if (dropped()) {
        return;
    }
    // The picture belongs to the resources cache; the screen only lets go of it.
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
        status->GetGameObject().SetActive(true);
    }
}

}  // namespace Ui::Screens
