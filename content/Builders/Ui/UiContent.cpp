#include "content/Builders/Ui/UiContent.h"

#include <cmath>
#include <string>
#include <vector>
#include "content/Builders/Common/UiRects.h"

#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/GameServices/UiServices/UiService.h"

namespace Content {

namespace {

using namespace engine;

constexpr int UiLayer = 5;

using UiRects::Rect;
using UiRects::Stretch;

GameObject* Child(GameObject& parent, const char* name) {
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    child->SetLayer(UiLayer);
    Rect(*child);
    return child;
}

void SetLayerRecursively(Transform& transform) {
    transform.GetGameObject().SetLayer(UiLayer);
    for (Transform* child : transform.Children()) {
        SetLayerRecursively(*child);
    }
}

// A white square with a clear circle filling it (anti-aliased over one pixel): the hole.
std::shared_ptr<Sprite> HoleSprite() {
    static std::shared_ptr<Sprite> sprite;
    if (!sprite) {
        SpriteShape shape;
        shape.name = "TransitionHole";
        shape.kind = SpriteShapeKind::Circle;
        shape.width = 256;
        shape.height = 256;
        shape.inverted = true;
        sprite = shape.Rasterise();
    }
    return sprite;
}

Image* FullImage(GameObject& parent, const char* name, const Color& color) {
    GameObject* child = Child(parent, name);
    Stretch(*child);
    Image* image = child->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

void BuildWhiteTransition(GameObject& root) {
    root.SetLayer(UiLayer);
    Stretch(root);
    FullImage(root, "_BackImage", Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// The mask: a hole of HoleSize units with black margins around it reaching MarginSize units out on
// every side, so that at the smallest scale (0.1) the cover still reaches past a 1080 x 1920
// reference canvas expanded to any window shape, and at the largest (2.5) the hole clears its
// diagonal.
constexpr float HoleSize = 1800.0f;
constexpr float MarginSize = 24000.0f;

void BuildBearTransition(GameObject& root) {
    root.SetLayer(UiLayer);
    Stretch(root);
    GameObject* mask = Child(root, "_MaskImage");
    RectTransform* maskRect = Rect(*mask);
    maskRect->SetAnchorMin({0.5f, 0.5f});
    maskRect->SetAnchorMax({0.5f, 0.5f});
    maskRect->SetSizeDelta({HoleSize, HoleSize});
    Image* hole = mask->AddComponent<Image>();
    hole->SetSprite(HoleSprite());
    hole->SetColor(Color::Black());
    hole->SetRaycastTarget(false);
    struct Side {
        const char* name;
        Vector2 anchor;
        Vector2 pivot;
        Vector2 size;
    };
    const float span = HoleSize + 2.0f * MarginSize;
    const Side sides[] = {
        {"Top", {0.5f, 1.0f}, {0.5f, 0.0f}, {span, MarginSize}},
        {"Bottom", {0.5f, 0.0f}, {0.5f, 1.0f}, {span, MarginSize}},
        {"Left", {0.0f, 0.5f}, {1.0f, 0.5f}, {MarginSize, HoleSize}},
        {"Right", {1.0f, 0.5f}, {0.0f, 0.5f}, {MarginSize, HoleSize}},
    };
    for (const Side& side : sides) {
        GameObject* margin = Child(*mask, side.name);
        RectTransform* rect = Rect(*margin);
        rect->SetAnchorMin(side.anchor);
        rect->SetAnchorMax(side.anchor);
        rect->SetPivot(side.pivot);
        rect->SetSizeDelta(side.size);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        Image* image = margin->AddComponent<Image>();
        image->SetColor(Color::Black());
        image->SetRaycastTarget(false);
    }
}

void BuildEmptyWindow(GameObject& root) {
    root.SetLayer(UiLayer);
    Stretch(root);
}

void BuildEmptyPopup(GameObject& root) {
    BuildEmptyWindow(root);
    GameObject* popupRoot = Child(root, "_Root");
    Stretch(*popupRoot);
    popupRoot->AddComponent<CanvasGroup>();
}

// "KO", the bout's coins and a close button on a dark panel in the middle of the reference canvas.
void BuildKoPopup(GameObject& root) {
    BuildEmptyWindow(root);
    Image* panel = overlay::AddPanel(root.GetTransform(), "Panel", Color(0.1f, 0.1f, 0.15f, 0.9f),
                                     {0.2f, 0.35f}, {0.8f, 0.65f});
    overlay::AddLabel(panel->GetTransform(), "Title", "KO", 110, {0.05f, 0.6f}, {0.95f, 0.95f},
                      Color(1.0f, 0.85f, 0.2f, 1.0f));
    overlay::AddLabel(panel->GetTransform(), "_Result", "0", 64, {0.05f, 0.35f}, {0.95f, 0.6f});
    Button* close = overlay::AddButton(panel->GetTransform(), "_CloseButton", "Close", 48,
                                       Color(0.2f, 0.6f, 0.3f, 1.0f), {0.3f, 0.07f}, {0.7f, 0.27f});
    (void)close;
    SetLayerRecursively(root.GetTransform());
}

}  // namespace

void UiContent::Register() {
    Templates::Register("Ui/Transitions/WhiteTransition", &BuildWhiteTransition);
    Templates::Register("Ui/Transitions/BearTransition", &BuildBearTransition);
    Templates::Register("Ui/Provisional/FirstStartSubscription", &BuildEmptyWindow);
    Templates::Register("Ui/Provisional/Subscription", &BuildEmptyWindow);
    Templates::Register("Ui/Provisional/SubscriptionRewardPopup", &BuildEmptyPopup);
    Templates::Register(ProvisionalKoPopupPath, &BuildKoPopup);
    Game::GameServices::UiServices::UiService::Register();
}

void UiContent::BuildProvisionalKoPopup(GameObject& root) {
    BuildKoPopup(root);
}

}  // namespace Content
