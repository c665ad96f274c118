/*
 * Builds UI objects step by step, each helper adding to simpler ones. Child makes an object with a
 * rectangle, Place positions it, AddImage or Label gives it something to draw, and MakeButton
 * turns an image into a button; the panels, popup base and currency display combine these. Images
 * and labels start out ignoring touches, and the helpers that need input switch them back on. The
 * bold font and the button material are created on first use and then shared by all callers.
 */
#include "content/Builders/Common/UiKit.h"

#include "content/Builders/Common/UiRects.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"

namespace Content::UiKit {

using namespace engine;

GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    child->SetLayer(UiLayer);
    UiRects::Rect(*child);
    return child;
}

GameObject* StretchedChild(GameObject& parent, const std::string& name) {
    GameObject* child = Child(parent, name);
    UiRects::Stretch(*child);
    return child;
}

RectTransform* StretchRoot(GameObject& root) {
    root.SetLayer(UiLayer);
    return UiRects::Stretch(root);
}

// Both anchors are the same point, so the size delta is the full size and the position is the
// pivot's offset from that point. With anchor and pivot {0, 1}, position {20, -30} puts the
// object's top-left corner 20 right of and 30 below the parent's.
RectTransform* Place(GameObject& object, const Vector2& position, const Vector2& size, const Vector2& anchor,
                     const Vector2& pivot) {
    RectTransform* rect = UiRects::Rect(object);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& sprite) {
    // Searching backwards from index 0 can match only at the beginning, so this is a prefix test.
    // "Sprites/UI/Hud/Pin" is loaded as given, while "Panel" becomes "Sprites/UI/Kit/Panel".
    if (sprite.rfind("Sprites/", 0) == 0) {
        return Resources::Load<Sprite>(sprite);
    }
    return Resources::Load<Sprite>("Sprites/UI/Kit/" + sprite);
}

Image* AddImage(GameObject& object, const std::string& sprite, const Color& color) {
    Image* image = object.AddComponent<Image>();
    if (!sprite.empty()) {
        image->SetSprite(LoadSprite(sprite));
    }
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Image* Picture(GameObject& parent, const std::string& name, const std::string& sprite, const Color& color,
               const Vector2& position, const Vector2& size, const Vector2& anchor, const Vector2& pivot) {
    GameObject* object = Child(parent, name);
    Place(*object, position, size, anchor, pivot);
    return AddImage(*object, sprite, color);
}

Image* FullImage(GameObject& parent, const std::string& name, const Color& color, bool takesTouches) {
    Image* image = AddImage(*StretchedChild(parent, name), "", color);
    // AddImage has just turned touches off, so the flag must be applied after it.
    image->SetRaycastTarget(takesTouches);
    return image;
}

const std::shared_ptr<Font>& BoldFont() {
    static std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return font;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& text, int size,
            const Vector2& position, const Vector2& box, const Color& color, const Vector2& anchor) {
    GameObject* object = Child(parent, name);
    Place(*object, position, box, anchor);
    Text* label = object->AddComponent<Text>();
    label->SetFont(BoldFont());
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    label->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

const std::shared_ptr<Material>& ButtonMaterial() {
    static const std::shared_ptr<Material> material = [] {
        const std::string name(Ui::Components::AnimatedButton::ButtonShader);
        // Registers the program only if the name is still unknown, and does so before
        // Material::Create asks for it by that name.
        if (!Shader::Find(name)) {
            Shader::Register(
                name, {{"_Color", ShaderPropertyType::Color},
                       {Ui::Components::AnimatedButton::AlphaMultiplierProperty, ShaderPropertyType::Float}});
        }
        auto made = Material::Create(name);
        made->SetFloat(Ui::Components::AnimatedButton::AlphaMultiplierProperty, 1.0f);
        return made;
    }();
    return material;
}

Ui::Components::AnimatedButton* MakeButton(Image& image) {
    // Undoes the setting AddImage left, without which the button would get no presses.
    image.SetRaycastTarget(true);
    image.SetMaterial(ButtonMaterial());
    auto* button = image.GetGameObject().AddComponent<Ui::Components::AnimatedButton>();
    button->SetTargetGraphic(&image);
    return button;
}

Image* ButtonPanel(GameObject& parent, const std::string& name, const std::string& sprite, const Color& color,
                   const Vector2& position, const Vector2& size, const Vector2& anchor,
                   const Vector2& pivot) {
    Image* face = Picture(parent, name, sprite, color, position, size, anchor, pivot);
    MakeButton(*face);
    return face;
}

Ui::Components::AnimatedButton* KitButton(GameObject& parent, const std::string& name,
                                          const std::string& text, const Color& color,
                                          const Vector2& position, const Vector2& size, int fontSize,
                                          const Vector2& labelInset) {
    Image* face = Picture(parent, name, "Panel", color, position, size);
    auto* button = MakeButton(*face);
    if (!text.empty()) {
        // The label is centred, so the inset is split between opposite sides: a 400 x 120 button
        // with inset {40, 20} gets a 360 x 100 box, 20 units clear at left and right and 10 at top
        // and bottom.
        Label(face->GetGameObject(), "Label", text, fontSize, {0.0f, 0.0f}, size - labelInset);
    }
    return button;
}

PopupBase MakePopupBase(GameObject& root) {
    StretchRoot(root);
    Image* background = FullImage(root, "_Background", Color::Black(), true);
    MakeDim(*background);
    GameObject* popupRoot = StretchedChild(root, "_Root");
    popupRoot->AddComponent<CanvasGroup>();
    return {background, popupRoot};
}

void MakeDim(Image& image) {
    image.SetSprite(LoadSprite("Dim"));
    image.SetColor(Color::Black());
}

void KeepChildSizes(HorizontalOrVerticalLayoutGroup& layout) {
    // Control off leaves the children's rectangles alone, and force expand off keeps spare room
    // from being shared out among them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
}

Slider* ProgressSlider(GameObject& sliderObject, const Color& fill) {
    GameObject* area = StretchedChild(sliderObject, "FillArea");
    GameObject* fillObject = StretchedChild(*area, "Fill");
    AddImage(*fillObject, "Panel", fill);
    auto* slider = sliderObject.AddComponent<Slider>();
    slider->SetFillRect(fillObject->GetComponent<RectTransform>());
    slider->SetInteractable(false);
    return slider;
}

void RollingDigits(GameObject& window, float digitWidth, int fontSize) {
    Image* maskImage = window.AddComponent<Image>();
    // The mask takes its area from this image, which must exist but not be seen, hence the zero
    // alpha and the hidden mask graphic.
    maskImage->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    maskImage->SetRaycastTarget(false);
    window.AddComponent<Mask>()->SetShowMaskGraphic(false);
    long long place = 1;
    // The power of ten names the digit, while i sets its offset. At i = 2 with 40-unit digits, the
    // pair is "~CurrencyText100" and "~CurrencyText100_1", with right edges 80 units in from the
    // window's right edge.
    for (int i = 0; i < Ui::Components::CoinCounter::MaxRank; ++i, place *= 10) {
        for (const char* suffix : {"", "_1"}) {
            GameObject* digit = Child(window, "~CurrencyText" + std::to_string(place) + suffix);
            // The empty suffix is the resting digit at the window's middle height; the other sits
            // 90 higher. In a window 90 high, spanning -45 to 45, the 80-high second digit covers
            // 50 to 130 and stays masked out until it moves down.
            Place(*digit, {-digitWidth * static_cast<float>(i), suffix[0] == '\0' ? 0.0f : 90.0f},
                  {digitWidth, 80.0f}, {1.0f, 0.5f}, {1.0f, 0.5f});
            Text* text = digit->AddComponent<Text>();
            text->SetFont(BoldFont());
            text->SetFontSize(fontSize);
            text->SetText("0");
            text->SetColor(Color::White());
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
        }
    }
}

Image* CurrencyPanel(GameObject& parent, const std::string& counterKey, const std::string& buttonKey,
                     const std::string& pinKey, const std::string& iconSprite, const Vector2& position,
                     const Color& panelColor) {
    Image* panel = ButtonPanel(parent, buttonKey, "Panel", panelColor, position, {360.0f, 110.0f},
                               {0.0f, 1.0f}, {0.0f, 1.0f});
    GameObject& panelObject = panel->GetGameObject();
    Picture(panelObject, "Icon", iconSprite, Color::White(), {55.0f, 0.0f}, {80.0f, 80.0f}, {0.0f, 0.5f});
    GameObject* counter = Child(panelObject, counterKey);
    // The icon spans 15 to 95 from the panel's left edge and the counter 105 to 345, inside the
    // 360-unit panel. The counter's 240 units are exactly the six 40-unit places filled below.
    Place(*counter, {105.0f, 0.0f}, {240.0f, 90.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    // Six places of 40 units: the digits of 56-unit bold text sit apart.
    RollingDigits(*counter, 40.0f, 56);
    Image* pin = Picture(panelObject, pinKey, "Sprites/UI/Hud/Pin", Color::White(), {-8.0f, -8.0f},
                         {44.0f, 44.0f}, {1.0f, 1.0f});
    pin->GetGameObject().SetActive(false);
    return panel;
}

}  // namespace Content::UiKit
