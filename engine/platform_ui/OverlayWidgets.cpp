/*
 * Builds overlay UI in code from small pieces. CreateCanvas makes the root, panels and labels are
 * placed under a parent by anchors through Stretch, and a button is a panel with a Button
 * component and a label child. The returned pointers let the caller adjust the widgets or attach
 * handlers.
 */
#include "engine/platform_ui/OverlayWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::overlay {

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    // Keeps the overlay alive when the game loads another scene.
    Object::DontDestroyOnLoad(object);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Without a raycaster the canvas would draw, but its buttons would get no pointer input.
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}

// With both offsets at zero the element's edges lie exactly on its anchors, which are fractions of
// the parent. Anchors (0, 0.9) to (1, 1) cover the full width and a tenth of the height, and
// follow the parent when it is resized.
RectTransform* Stretch(Component& element, const Vector2& anchorMin, const Vector2& anchorMax) {
    auto* rect = element.GetComponent<RectTransform>();
    // Reuses the RectTransform the object already has and adds one only when it is missing.
    if (rect == nullptr) {
        rect = element.GetGameObject().AddComponent<RectTransform>();
    }
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

Image* AddPanel(Transform& parent, const std::string& name, const Color& color, const Vector2& anchorMin,
                const Vector2& anchorMax) {
    GameObject* object = GameObject::Create(name, &parent);
    Image* image = object->AddComponent<Image>();
    image->SetColor(color);
    Stretch(*image, anchorMin, anchorMax);
    return image;
}

Text* AddLabel(Transform& parent, const std::string& name, const std::string& text, int fontSize,
               const Vector2& anchorMin, const Vector2& anchorMax, const Color& color) {
    GameObject* object = GameObject::Create(name, &parent);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    // Long text wraps at the width but may run past the bottom or top edge, so no lines are cut
    // off.
    label->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    // Labels let pointer hits through; otherwise the text would catch clicks meant for what lies
    // behind it.
    label->SetRaycastTarget(false);
    Stretch(*label, anchorMin, anchorMax);
    return label;
}

Button* AddButton(Transform& parent, const std::string& name, const std::string& label, int fontSize,
                  const Color& color, const Vector2& anchorMin, const Vector2& anchorMax) {
    Image* background = AddPanel(parent, name, color, anchorMin, anchorMax);
    // The Button sits on the panel's own object, so the background image is both its click area
    // and the graphic it tints.
    Button* button = background->GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(background);
    // Spans the whole button, so the centered text sits in its middle. The color is left to
    // AddLabel's default.
    AddLabel(background->GetTransform(), "Label", label, fontSize, {0.0f, 0.0f}, {1.0f, 1.0f});
    return button;
}

}  // namespace engine::overlay
