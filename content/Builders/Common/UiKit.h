#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Components/AnimatedButton.h"

// The pieces the UI template builders make their windows of: children on the UI layer, fixed-size
// rectangles, pictures of the kit's shapes, bold labels and kit buttons. Positions and sizes are on
// the 1080 x 1920 reference canvas; anchors and pivots default to the parent's and the object's
// centre.
namespace Content::UiKit {

constexpr int UiLayer = 5;
inline const engine::Vector2 Centre{0.5f, 0.5f};

// A child on the UI layer with a rectangle.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name);
// A child on the UI layer whose rectangle fills the parent.
engine::GameObject* StretchedChild(engine::GameObject& parent, const std::string& name);
// A window's root: on the UI layer, filling its parent.
engine::RectTransform* StretchRoot(engine::GameObject& root);

// A fixed-size rectangle at an anchor point of its parent.
engine::RectTransform* Place(engine::GameObject& object, const engine::Vector2& position,
                             const engine::Vector2& size, const engine::Vector2& anchor = Centre,
                             const engine::Vector2& pivot = Centre);

// A sprite by resource path ("Sprites/..."), or a shape of the kit by name ("Panel", "Circle",
// "Ring", "Cross", "Coin", "Gem", "WeaponCard": "Sprites/UI/Kit/<name>").
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& sprite);

// An image on the object: the sprite ("" for none) tinted, taking no touches.
engine::Image* AddImage(engine::GameObject& object, const std::string& sprite, const engine::Color& color);
// A child with such an image, placed.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       const engine::Color& color, const engine::Vector2& position,
                       const engine::Vector2& size, const engine::Vector2& anchor = Centre,
                       const engine::Vector2& pivot = Centre);
// A child with a plain image filling the parent.
engine::Image* FullImage(engine::GameObject& parent, const std::string& name, const engine::Color& color,
                         bool takesTouches);

// The labels' bold face.
const std::shared_ptr<engine::Font>& BoldFont();
// A child with a bold text centred in its box (wrapped, overflowing vertically), taking no touches.
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    const engine::Vector2& position, const engine::Vector2& box,
                    const engine::Color& color = engine::Color::White(),
                    const engine::Vector2& anchor = Centre);

// The buttons' shared material: the sprite program with "_AlphaMultiplier" at 1, which each button
// copies and brightens while pressed.
const std::shared_ptr<engine::Material>& ButtonMaterial();
// Makes the image a button with the press animation (the image takes touches and is its graphic, drawn
// with the buttons' material).
Ui::Components::AnimatedButton* MakeButton(engine::Image& image);
// A picture that is such a button.
engine::Image* ButtonPanel(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                           const engine::Color& color, const engine::Vector2& position,
                           const engine::Vector2& size, const engine::Vector2& anchor = Centre,
                           const engine::Vector2& pivot = Centre);
// A kit button: a tinted panel with the press animation and, unless the text is empty, a "Label" of
// that font size in the panel less the inset.
Ui::Components::AnimatedButton* KitButton(engine::GameObject& parent, const std::string& name,
                                          const std::string& text, const engine::Color& color,
                                          const engine::Vector2& position, const engine::Vector2& size,
                                          int fontSize, const engine::Vector2& labelInset = {0.0f, 0.0f});

// The popup's base over its root (filling the parent): the dimming "_Background", which takes every
// touch, and the "_Root" with the canvas group that the popup effect scales and fades.
struct PopupBase {
    engine::Image* background;
    engine::GameObject* root;
};
PopupBase MakePopupBase(engine::GameObject& root);

// Makes an image the popups' dimming backdrop. The popup effect fades a backdrop's colour alpha from 0
// to 1, so the dim lives in the sprite (white at 65 %) and the colour is opaque black: fully shown,
// what lies behind stays visible, darkened.
void MakeDim(engine::Image& image);

// A layout group that places its children at their own sizes.
void KeepChildSizes(engine::HorizontalOrVerticalLayoutGroup& layout);

// The fill of a read-only progress slider on the object: "FillArea" and its "Fill" (a tinted panel).
engine::Slider* ProgressSlider(engine::GameObject& sliderObject, const engine::Color& fill);

// The rolling counter's digits in the window (a mask): for each of the counter's places, the digit
// and the one rolling in above it ("~CurrencyText<place>" and "~CurrencyText<place>_1"), right to
// left from the window's right edge. A bold digit is about 0.7 of the font size wide, so a place
// wants at least that much width.
void RollingDigits(engine::GameObject& window, float digitWidth, int fontSize = 64);

// A currency panel hung from its parent's top-left corner: the whole panel is the bank button; the
// currency's icon, the rolling counter under its mask and the bank's pin (hidden) at the panel's
// top-right corner.
engine::Image* CurrencyPanel(engine::GameObject& parent, const std::string& counterKey,
                             const std::string& buttonKey, const std::string& pinKey,
                             const std::string& iconSprite, const engine::Vector2& position,
                             const engine::Color& panelColor);

}  // namespace Content::UiKit
