/*
 * Builds two full-screen transition covers and registers them as templates, then has the UI
 * service register itself. The white cover is one stretched image that starts clear. The bear
 * cover is a black square with a round hole, framed by four black margins that hang on it, so
 * scaling the one mask object opens or closes the whole cover. Child and FullImage give the parts
 * the UI layer, and the images ignore touches.
 */
#include "content/Builders/Ui/UiContent.h"

#include <cmath>
#include <string>
#include <vector>
#include "content/Builders/Common/UiRects.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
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

// Layers are set object by object, so a part created without this helper has to be given the UI
// layer itself.
GameObject* Child(GameObject& parent, const char* name) {
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    child->SetLayer(UiLayer);
    Rect(*child);
    return child;
}

// A white square with a clear circle filling it (anti-aliased over one pixel): the hole.
std::shared_ptr<Sprite> HoleSprite() {
    // The sprite is drawn on the first call and kept for the life of the program; later calls
    // share that one 256 x 256 picture.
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

// The image starts as white with zero alpha, so fading it in needs a change of alpha only.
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
// From the centre the cover reaches 900 + 24000 = 24900 units, which is 2490 at scale 0.1. At
// scale 2.5 the hole's radius is 2250, against about 1101 for half the diagonal of 1080 x 1920.
constexpr float MarginSize = 24000.0f;

// The object names are the handles by which other code can find the parts, so keep "_MaskImage" in
// step with its users.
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
    // Top and bottom span 1800 + 2 x 24000 = 49800 units and so cover the corners; left and right
    // need just the height of the hole.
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
        // The pivot lies on the side facing the mask: "Top" is anchored to the mask's upper edge
        // and has its own lower edge there, so the pieces meet with neither gap nor overlap.
        rect->SetPivot(side.pivot);
        rect->SetSizeDelta(side.size);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        Image* image = margin->AddComponent<Image>();
        image->SetColor(Color::Black());
        image->SetRaycastTarget(false);
    }
}

}  // namespace

// The path strings are the keys of the templates; changing one means changing every place that
// asks for it.
void UiContent::Register() {
    Templates::Register("Ui/Transitions/WhiteTransition", &BuildWhiteTransition);
    Templates::Register("Ui/Transitions/BearTransition", &BuildBearTransition);
    Game::GameServices::UiServices::UiService::Register();
}

}  // namespace Content
