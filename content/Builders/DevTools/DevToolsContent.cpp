/*
 * Builds two developer menus, their widget rows and an example scene entirely in code. Small
 * helpers make spans, texts, buttons, sliders and rows; a widget builder combines them on a root
 * object and stores the parts in the fields of a view component on that root. Larger widgets call
 * the smaller builders on their own children and then fetch the finished view with GetComponent.
 * Parts that are copied or opened later are left inactive. Register connects the builders to
 * template names and also registers the settings some of the tools use.
 */
#include "content/Builders/DevTools/DevToolsContent.h"

#include <string>
#include <vector>

#include "content/Builders/Common/UiKit.h"
#include "content/Builders/Common/UiRects.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/UaUtilities/Runtime/ColorSchemesEditor/ObjectColorScheme.h"
#include "game/UaUtilities/Runtime/ColorSchemesEditor/Test/ColorSchemeTestMain.h"
#include "game/UaUtilities/Runtime/Common/ExampleMotion.h"
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIWidgetViews.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Example/TestDevContent.h"
#include "game/UaUtilities/Runtime/V2/Frame/TabsWidget.h"
#include "game/UaUtilities/Runtime/V2/Panels/AbTestWidget.h"
#include "game/UaUtilities/Runtime/V2/Panels/BuildInfoWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace Content {

namespace {

using namespace engine;
using namespace UaMenu;

// Sizes on the 1080 x 1920 reference canvas.
constexpr float RowHeight = 110.0f;
constexpr int FontSize = 38;
// Rows and panels let a little of the game show through, while controls and accents are opaque.
const Color RowColor{0.09f, 0.1f, 0.14f, 0.92f};
const Color ControlColor{0.25f, 0.28f, 0.36f, 1.0f};
const Color AccentColor{0.95f, 0.62f, 0.1f, 1.0f};
const Color PanelColor{0.05f, 0.06f, 0.09f, 0.9f};

GameObject* UiChild(GameObject& parent, const std::string& name) {
    return UiKit::Child(parent, name);
}

// A child between two horizontal fractions of its parent, inset vertically.
RectTransform* Span(GameObject& object, float from, float to, float bottom = 0.12f, float top = 0.88f) {
    // Anchors are fractions of the parent and the offsets are zero, so the object resizes with its
    // parent. The default band from 0.12 to 0.88 makes a control 83.6 units high in a 110-unit
    // row. All anchors and offsets are overwritten, so calling Span again simply moves the object;
    // several builders below rely on that.
    RectTransform* rect = UiRects::Rect(object);
    rect->SetAnchorMin({from, bottom});
    rect->SetAnchorMax({to, top});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

// Touches pass through the text, otherwise a caption would take the taps meant for the button or
// toggle beneath it. The text is white by default; callers with a pale background set another
// colour afterwards.
Text* AddText(GameObject& object, const std::string& text, TextAnchor alignment, int size = FontSize) {
    Text* label = object.AddComponent<Text>();
    label->SetFont(UiKit::BoldFont());
    label->SetFontSize(size);
    label->SetText(text);
    label->SetAlignment(alignment);
    label->SetColor(Color::White());
    label->SetRaycastTarget(false);
    return label;
}

// A text child between two fractions, with the menu's outline.
Text* SpanText(GameObject& parent, const std::string& name, float from, float to, const std::string& text,
               TextAnchor alignment = TextAnchor::MiddleLeft) {
    GameObject* object = UiChild(parent, name);
    Span(*object, from, to);
    Text* label = AddText(*object, text, alignment);
    Outline* outline = object->AddComponent<Outline>();
    outline->SetEffectColor(Color(0.0f, 0.0f, 0.0f, 0.8f));
    outline->SetEffectDistance({2.0f, -2.0f});
    return label;
}

// Pass false for touches when the image is only decoration, so that it doesn't block what lies
// behind it.
Image* SpanImage(GameObject& parent, const std::string& name, float from, float to, const Color& color,
                 bool touches = true) {
    GameObject* object = UiChild(parent, name);
    Span(*object, from, to);
    Image* image = UiKit::AddImage(*object, "Panel", color);
    image->SetRaycastTarget(touches);
    return image;
}

// A button with a centred caption.
Button* SpanButton(GameObject& parent, const std::string& name, float from, float to,
                   const std::string& caption, Text** captionOut = nullptr,
                   const Color& color = ControlColor) {
    // The background image is both the area that takes the tap and the graphic the button tints.
    // The caption is a stretched child, always created even when its text is empty, and is handed
    // back only when the caller asks for it.
    Image* image = SpanImage(parent, name, from, to, color);
    Button* button = image->GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    GameObject* text = UiKit::StretchedChild(image->GetGameObject(), "Text");
    Text* label = AddText(*text, caption, TextAnchor::MiddleCenter);
    if (captionOut != nullptr) {
        *captionOut = label;
    }
    return button;
}

// A widget row: on the UI layer, as high as given in the layout, with its own dark background (the
// panel behind may be transparent) and the label on the left.
Text* Row(GameObject& root, float height, float labelTo = 0.42f) {
    // Adds the layout element and the background to the root itself, so it may run only once per
    // object. Passing a labelTo of 0 or less makes the row without a label and returns null; such
    // callers place their own texts.
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, height});
    // The size set above is only a starting value. Inside a layout group that controls its
    // children, the row's height comes from this element and its width from the group.
    LayoutElement* layout = root.AddComponent<LayoutElement>();
    layout->SetMinHeight(height);
    layout->SetPreferredHeight(height);
    Image* background = UiKit::AddImage(root, "Panel", RowColor);
    background->SetRaycastTarget(true);
    if (labelTo <= 0.0f) {
        return nullptr;
    }
    return SpanText(root, "Label", 0.03f, labelTo, "");
}

// The box is nearly white, so the text is recoloured dark after AddText has made it white. No
// placeholder is made here; callers that want one add it to the returned field.
InputField* Field(GameObject& parent, const std::string& name, float from, float to) {
    Image* box = SpanImage(parent, name, from, to, Color(0.92f, 0.92f, 0.95f, 1.0f));
    InputField* field = box->GetGameObject().AddComponent<InputField>();
    field->SetTargetGraphic(box);
    GameObject* textObject = UiKit::StretchedChild(box->GetGameObject(), "Text");
    Text* text = AddText(*textObject, "", TextAnchor::MiddleCenter);
    text->SetColor(Color(0.1f, 0.1f, 0.12f, 1.0f));
    field->SetTextComponent(text);
    return field;
}

// Builds the three layers a slider needs: the track on the object itself, the fill, and the handle
// above both. Fill and handle don't take touches, so a drag always lands on the track, where the
// slider component is. The range is left at the slider's default unless the caller sets it.
Slider* MakeSlider(GameObject& parent, const std::string& name, float from, float to) {
    GameObject* object = UiChild(parent, name);
    // The track fills only the middle 40 percent of the height, 44 units in a 110-unit row. The
    // 70-unit handle stands out above and below it.
    Span(*object, from, to, 0.3f, 0.7f);
    Image* track = UiKit::AddImage(*object, "Panel", ControlColor);
    track->SetRaycastTarget(true);
    Slider* slider = object->AddComponent<Slider>();
    GameObject* fillArea = UiKit::StretchedChild(*object, "FillArea");
    GameObject* fill = UiKit::StretchedChild(*fillArea, "Fill");
    UiKit::AddImage(*fill, "Panel", AccentColor)->SetRaycastTarget(false);
    slider->SetFillRect(UiRects::Rect(*fill));
    GameObject* handleArea = UiKit::StretchedChild(*object, "HandleArea");
    GameObject* handle = UiChild(*handleArea, "Handle");
    RectTransform* handleRect = UiRects::Rect(*handle);
    handleRect->SetSizeDelta({36.0f, 70.0f});
    UiKit::AddImage(*handle, "Panel", Color::White())->SetRaycastTarget(false);
    slider->SetHandleRect(handleRect);
    return slider;
}

// Label on the left up to 0.42, button from 0.45 to 0.97. SpanButton writes the caption to a plain
// pointer, so it goes through a local variable before it is stored in the view.
void BuildButtonWidget(GameObject& root) {
    auto* view = root.AddComponent<ButtonView>();
    view->label = Row(root, RowHeight);
    Text* caption = nullptr;
    view->button = SpanButton(root, "Button", 0.45f, 0.97f, "", &caption);
    view->caption = caption;
}

// Two equal buttons, each 45.5 percent of the width, with 3 percent between them and at both ends.
// There is no room for a label, so Row is told to leave it out.
void BuildDoubleButtonWidget(GameObject& root) {
    auto* view = root.AddComponent<DoubleButtonView>();
    Row(root, RowHeight, 0.0f);
    Text* main = nullptr;
    Text* secondary = nullptr;
    view->mainButton = SpanButton(root, "MainButton", 0.03f, 0.485f, "", &main);
    view->mainCaption = main;
    view->secondaryButton = SpanButton(root, "SecondaryButton", 0.515f, 0.97f, "", &secondary);
    view->secondaryCaption = secondary;
}

// Uses a lower row of 80 units without the usual left label, and puts a centred text across the
// full width instead.
void BuildSeparatorWidget(GameObject& root) {
    auto* view = root.AddComponent<SeparatorView>();
    Row(root, 80.0f, 0.0f);
    view->label = SpanText(root, "Label", 0.03f, 0.97f, "", TextAnchor::MiddleCenter);
    view->label->SetColor(AccentColor);
}

// A dropdown on the object (its image, caption and the list that opens upwards: what lies above the
// row is drawn before it, what lies below after it).
void BuildDropdownInto(GameObject& boxObject, Ref<Dropdown>& out) {
    // The parts go on the object that is passed in, which must already have been placed or be
    // sized by a layout. The finished dropdown is returned through the reference so that it lands
    // directly in the view's field.
    Image* box = UiKit::AddImage(boxObject, "Panel", ControlColor);
    box->SetRaycastTarget(true);
    Dropdown* dropdown = boxObject.AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(box);
    GameObject* caption = UiKit::StretchedChild(boxObject, "Caption");
    dropdown->SetCaptionText(AddText(*caption, "", TextAnchor::MiddleCenter));
    GameObject* list = UiChild(boxObject, "Template");
    RectTransform* listRect = UiRects::Rect(*list);
    // Both anchors lie on the box's top edge and the pivot on the list's bottom edge, so the list
    // stands on the box and reaches 400 units upwards. That is the height of five 80-unit entries.
    listRect->SetAnchorMin({0.0f, 1.0f});
    listRect->SetAnchorMax({1.0f, 1.0f});
    listRect->SetPivot({0.5f, 0.0f});
    listRect->SetSizeDelta({0.0f, 400.0f});
    listRect->SetAnchoredPosition({0.0f, 0.0f});
    UiKit::AddImage(*list, "Panel", Color(0.15f, 0.16f, 0.2f, 1.0f))->SetRaycastTarget(true);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    // The layout leaves the entries' height alone, so the 80 units set on the item count. Aligned
    // to the bottom, a short list sits next to the box instead of floating at the top of the area.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::LowerCenter);
    GameObject* item = UiChild(*list, "Item");
    UiRects::Rect(*item)->SetSizeDelta({0.0f, 80.0f});
    Image* itemImage = UiKit::AddImage(*item, "Panel", ControlColor);
    itemImage->SetRaycastTarget(true);
    Toggle* toggle = item->AddComponent<Toggle>();
    toggle->SetTargetGraphic(itemImage);
    GameObject* itemText = UiKit::StretchedChild(*item, "ItemText");
    dropdown->SetItem(toggle, AddText(*itemText, "", TextAnchor::MiddleCenter));
    dropdown->SetTemplate(listRect);
    // This object is only the pattern for the opened list, so it stays hidden.
    list->SetActive(false);
    out = dropdown;
}

void BuildDropdownWidget(GameObject& root) {
    auto* view = root.AddComponent<DropdownView>();
    view->label = Row(root, RowHeight);
    GameObject* box = UiChild(root, "Dropdown");
    Span(*box, 0.45f, 0.97f);
    BuildDropdownInto(*box, view->dropdown);
}

// The hint is added to the field's box after the field's own text, in grey to tell it from typed
// input, and is registered as the placeholder as well as stored in the view.
void BuildInputWidget(GameObject& root) {
    auto* view = root.AddComponent<InputView>();
    view->label = Row(root, RowHeight);
    InputField* field = Field(root, "Input", 0.45f, 0.97f);
    GameObject* placeholder = UiKit::StretchedChild(field->GetGameObject(), "Placeholder");
    Text* hint = AddText(*placeholder, "", TextAnchor::MiddleCenter);
    hint->SetColor(Color(0.45f, 0.45f, 0.5f, 1.0f));
    field->SetPlaceholder(hint);
    view->input = field;
    view->placeholder = hint;
}

// The label over a strip of toggles made from the hidden template toggle.
Text* RadioRow(GameObject& root, Ref<ToggleGroup>& group, Ref<Toggle>& toggleTemplate) {
    Text* label = Row(root, 190.0f);
    // Row puts the label at the left over the full height; this moves it to the upper part of the
    // row so that the toggles fit below, between 0.06 and 0.52.
    Span(label->GetGameObject(), 0.03f, 0.97f, 0.55f, 0.95f);
    GameObject* strip = UiChild(root, "Toggles");
    Span(*strip, 0.03f, 0.97f, 0.06f, 0.52f);
    auto* layout = strip->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(12.0f);
    // The toggles share the strip evenly. In a row 1000 units wide the strip has 940; three
    // toggles with two gaps of 12 get about 305 units each.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    group = strip->AddComponent<ToggleGroup>();
    GameObject* item = UiChild(*strip, "Toggle");
    Image* background = UiKit::AddImage(*item, "Panel", ControlColor);
    background->SetRaycastTarget(true);
    Toggle* toggle = item->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    GameObject* mark = UiKit::StretchedChild(*item, "Checkmark");
    Image* check = UiKit::AddImage(*mark, "Panel", AccentColor);
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    // The text is created after the checkmark, which covers the whole toggle when it is on. In the
    // other order the accent colour would hide the text.
    GameObject* text = UiKit::StretchedChild(*item, "Text");
    AddText(*text, "", TextAnchor::MiddleCenter);
    // Only a pattern: hidden here, and an inactive child takes no space in the strip.
    item->SetActive(false);
    toggleTemplate = toggle;
    return label;
}

void BuildRadioWidget(GameObject& root) {
    auto* view = root.AddComponent<RadioView>();
    view->label = RadioRow(root, view->group, view->toggleTemplate);
}

// The label ends at 0.4, the slider takes 0.42 to 0.82 and the value has the rest, so a longer
// number doesn't run into the track.
void BuildSliderWidget(GameObject& root) {
    auto* view = root.AddComponent<SliderView>();
    view->label = Row(root, RowHeight, 0.4f);
    view->slider = MakeSlider(root, "Slider", 0.42f, 0.82f);
    view->valueText = SpanText(root, "Value", 0.84f, 0.97f, "", TextAnchor::MiddleCenter);
}

// The arrows are narrow buttons on both sides of the current value. The value is a plain text
// without touches, so only the arrows react.
void BuildSwitchWidget(GameObject& root) {
    auto* view = root.AddComponent<SwitchView>();
    view->label = Row(root, RowHeight);
    view->leftButton = SpanButton(root, "Left", 0.45f, 0.55f, "<");
    view->current = SpanText(root, "Current", 0.56f, 0.86f, "", TextAnchor::MiddleCenter);
    view->rightButton = SpanButton(root, "Right", 0.87f, 0.97f, ">");
}

void BuildTumblerWidget(GameObject& root) {
    auto* view = root.AddComponent<TumblerView>();
    view->label = Row(root, RowHeight, 0.7f);
    Button* button = SpanButton(root, "Button", 0.75f, 0.97f, "");
    // The two indicators lie on top of each other over the button and are both active after the
    // build, so the view has to hide one. Their images and texts don't take touches, which leaves
    // the whole area to the button. "On" has a green backdrop, while "Off" shows the button's own
    // colour.
    GameObject* on = UiKit::StretchedChild(button->GetGameObject(), "On");
    UiKit::AddImage(*on, "Panel", Color(0.2f, 0.7f, 0.3f, 1.0f))->SetRaycastTarget(false);
    AddText(*UiKit::StretchedChild(*on, "Text"), "ON", TextAnchor::MiddleCenter);
    GameObject* off = UiKit::StretchedChild(button->GetGameObject(), "Off");
    AddText(*UiKit::StretchedChild(*off, "Text"), "OFF", TextAnchor::MiddleCenter);
    view->button = button;
    view->onIndicator = on;
    view->offIndicator = off;
}

// The fields of a vector view, each with its letter as the drag handle.
template <class View>
void BuildVectorWidget(GameObject& root, int components) {
    // Works for a view type with a label and a fields array of at least the given number of
    // components. The number must not exceed 3, because there are only three letters.
    auto* view = root.AddComponent<View>();
    view->label = Row(root, RowHeight, 0.3f);
    const char* letters[] = {"X", "Y", "Z"};
    // The components share the width from 0.32 to 0.97. With three, each gets about 0.217 and they
    // start at 0.32, 0.537 and 0.753; with two, each gets 0.325 and they start at 0.32 and 0.645.
    const float width = 0.65f / static_cast<float>(components);
    for (int i = 0; i < components; ++i) {
        const float from = 0.32f + width * static_cast<float>(i);
        Image* handle = SpanImage(root, std::string(letters[i]) + "Drag", from, from + width * 0.28f,
                                  Color(0.0f, 0.0f, 0.0f, 0.0f));
        AddText(*UiKit::StretchedChild(handle->GetGameObject(), "Text"), letters[i],
                TextAnchor::MiddleCenter);
        // The handle is transparent but takes touches, so dragging on the letter reaches this
        // component. It needs the view and the index to know which number to change, and the index
        // must match the position in the fields array.
        auto* drag = handle->GetGameObject().AddComponent<VectorDragHandle>();
        drag->view = view;
        drag->component = i;
        view->fields[static_cast<std::size_t>(i)] =
            Field(root, std::string(letters[i]) + "Field", from + width * 0.3f, from + width * 0.95f);
    }
}

// Doesn't use Row, because this widget changes its height: the view keeps the layout element and
// the two heights to switch between.
void BuildColorWidget(GameObject& root) {
    auto* view = root.AddComponent<ColorView>();
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight});
    LayoutElement* layout = root.AddComponent<LayoutElement>();
    view->layout = layout;
    view->initialHeight = RowHeight;
    // Folded the row is 110 units high, unfolded 110 + 380 = 490.
    view->expandedHeight = RowHeight + 380.0f;
    layout->SetPreferredHeight(RowHeight);
    UiKit::AddImage(root, "Panel", RowColor)->SetRaycastTarget(true);
    // The header row on top: the label, the swatch (folds the editor) and the revert button.
    GameObject* header = UiChild(root, "Header");
    // The header hangs from the top edge with a fixed height, so it stays in place while the
    // widget grows downwards.
    RectTransform* headerRect = UiRects::Rect(*header);
    headerRect->SetAnchorMin({0.0f, 1.0f});
    headerRect->SetAnchorMax({1.0f, 1.0f});
    headerRect->SetPivot({0.5f, 1.0f});
    headerRect->SetSizeDelta({0.0f, RowHeight});
    headerRect->SetAnchoredPosition({0.0f, 0.0f});
    view->label = SpanText(*header, "Label", 0.03f, 0.42f, "");
    Button* swatch = SpanButton(*header, "Swatch", 0.45f, 0.78f, "", nullptr, Color::White());
    view->swatch = swatch->GetGameObject().GetComponent<Image>();
    swatch->OnClick().AddBound(Ref<ColorView>(view), &ColorView::ToggleEditor);
    Button* revert = SpanButton(*header, "Revert", 0.8f, 0.97f, "↺");
    revert->OnClick().AddBound(Ref<ColorView>(view), &ColorView::RevertColor);
    GameObject* editor = UiChild(root, "Editor");
    RectTransform* editorRect = UiRects::Rect(*editor);
    editorRect->SetAnchorMin({0.0f, 0.0f});
    editorRect->SetAnchorMax({1.0f, 1.0f});
    // The editor fills what is left under the header, with 10 units free at the bottom. Unfolded
    // that is 490 - 110 - 10 = 370 units.
    editorRect->SetOffsetMin({0.0f, 10.0f});
    editorRect->SetOffsetMax({0.0f, -RowHeight});
    GameObject* pickerObject = UiChild(*editor, "Picker");
    Span(*pickerObject, 0.1f, 0.9f, 0.25f, 0.98f);
    Image* hue = UiKit::AddImage(*pickerObject, "Panel", Color(1.0f, 0.0f, 0.0f, 1.0f));
    hue->SetRaycastTarget(true);
    view->hueArea = hue;
    view->picker = pickerObject->AddComponent<ColorPicker>();
    SpanText(*editor, "AlphaLabel", 0.03f, 0.2f, "A", TextAnchor::MiddleCenter);
    Slider* alpha = MakeSlider(*editor, "Alpha", 0.22f, 0.9f);
    // MakeSlider puts the track in the middle of its parent, where it would lie over the picker.
    // This second Span moves it to the strip below, from 0.03 to 0.2; the picker starts at 0.25.
    Span(alpha->GetGameObject(), 0.22f, 0.9f, 0.03f, 0.2f);
    view->alphaSlider = alpha;
    editor->SetActive(false);
    view->editor = editor;
}

// A foldable group: a header row and under it a container for the nested widgets. The root has no
// layout element of fixed height, so the layout group reports a height that follows its children
// and the group takes more room as widgets are added.
void BuildWidgetGroup(GameObject& root) {
    auto* view = root.AddComponent<WidgetGroupView>();
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight});
    auto* layout = root.AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(6.0f);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(false);
    GameObject* header = UiChild(root, "Header");
    // Without a label Row returns null. The variable is filled by SpanButton below, so the group's
    // title is really the caption of the fold button, and a tap anywhere on the title folds the
    // group.
    Text* label = Row(*header, RowHeight, 0.0f);
    (void)label;
    Button* fold = SpanButton(*header, "Fold", 0.03f, 0.97f, "", &label, Color(0.3f, 0.22f, 0.1f, 1.0f));
    view->label = label;
    view->foldButton = fold;
    GameObject* container = UiChild(root, "Container");
    auto* inner = container->AddComponent<VerticalLayoutGroup>();
    inner->SetSpacing(6.0f);
    // The padding indents the nested rows, so they can be told apart from the rows outside the
    // group.
    inner->SetPadding({30, 0, 0, 0});
    inner->SetChildControlWidth(true);
    inner->SetChildControlHeight(true);
    inner->SetChildForceExpandHeight(false);
    // Widgets of the group have to be placed under this rectangle; children put directly under the
    // root would not fold with it.
    view->container = UiRects::Rect(*container);
}

// A folding header with the label, and below it the three vector rows of position, rotation, scale.
void BuildTransformWidget(GameObject& root) {
    // Laid out by hand like the colour widget, because its height changes between folded and
    // unfolded.
    auto* view = root.AddComponent<TransformView>();
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight});
    LayoutElement* layout = root.AddComponent<LayoutElement>();
    layout->SetMinHeight(RowHeight);
    layout->SetPreferredHeight(RowHeight);
    view->layout = layout;
    view->initialHeight = RowHeight;
    // Unfolded the widget is 4 * 110 + 30 = 470 units high. Less the 110-unit header and the 10
    // units at the bottom, 350 remain, enough for three rows of 110 and two gaps of 6, which need
    // 342. Another row would need a larger value here.
    view->expandedHeight = RowHeight * 4.0f + 30.0f;
    UiKit::AddImage(root, "Panel", RowColor)->SetRaycastTarget(true);
    GameObject* header = UiChild(root, "Header");
    RectTransform* headerRect = UiRects::Rect(*header);
    headerRect->SetAnchorMin({0.0f, 1.0f});
    headerRect->SetAnchorMax({1.0f, 1.0f});
    headerRect->SetPivot({0.5f, 1.0f});
    headerRect->SetSizeDelta({0.0f, RowHeight});
    headerRect->SetAnchoredPosition({0.0f, 0.0f});
    view->label = SpanText(*header, "Label", 0.03f, 0.7f, "");
    Button* fold = SpanButton(*header, "Fold", 0.75f, 0.97f, "...");
    fold->OnClick().AddBound(Ref<TransformView>(view), &TransformView::ToggleEditor);
    GameObject* editor = UiChild(root, "Editor");
    RectTransform* editorRect = UiRects::Rect(*editor);
    editorRect->SetAnchorMin({0.0f, 0.0f});
    editorRect->SetAnchorMax({1.0f, 1.0f});
    editorRect->SetOffsetMin({0.0f, 10.0f});
    editorRect->SetOffsetMax({0.0f, -RowHeight});
    auto* rows = editor->AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(6.0f);
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(true);
    rows->SetChildForceExpandHeight(false);
    // Pointers to the view's fields let one loop build the three rows and fill the fields. The
    // order of the array is the order of the rows from top to bottom.
    Ref<Vector3View>* inner[] = {&view->positionView, &view->rotationView, &view->scaleView};
    for (Ref<Vector3View>* slot : inner) {
        GameObject* row = UiChild(*editor, "Vector");
        BuildVectorWidget<Vector3View>(*row, 3);
        *slot = row->GetComponent<Vector3View>();
    }
    editor->SetActive(false);
    view->editor = editor;
}

// The A/B panel: the test-address switch, the group list and the reset, one row each.
void BuildAbTestWidget(GameObject& root) {
    // Each row is a complete widget built by its own builder on a child. That builder adds the
    // view component to the child, which is why GetComponent finds it straight afterwards.
    auto* view = root.AddComponent<AbTestView>();
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight * 3.0f});
    auto* rows = root.AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(4.0f);
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(true);
    rows->SetChildForceExpandHeight(false);
    GameObject* testUrl = UiChild(root, "TestUrl");
    BuildTumblerWidget(*testUrl);
    view->testUrlView = testUrl->GetComponent<TumblerView>();
    GameObject* groups = UiChild(root, "Groups");
    BuildDropdownWidget(*groups);
    view->groupsView = groups->GetComponent<DropdownView>();
    GameObject* reset = UiChild(root, "Reset");
    BuildButtonWidget(*reset);
    view->resetView = reset->GetComponent<ButtonView>();
}

// Four rows: the camera list and its button, the size and the distance sliders with their values,
// the presets and the apply button (the capture menu's view, or the older menu's).
template <class View>
void BuildCameraUtilsInto(GameObject& root) {
    // The view type must offer the same field names for all the lists, sliders, labels and buttons
    // used here, since both menus' views are filled by this one function.
    auto* view = root.AddComponent<View>();
    Row(root, RowHeight * 4.0f, 0.0f);
    // Cuts the root into four equal bands counted from the top: index 0 covers 0.75 to 1, index 3
    // covers 0 to 0.25. The root is four rows high, so each band is 110 units, the height of a
    // normal row.
    const auto row = [&root](const char* name, int index) {
        GameObject* line = UiChild(root, name);
        const float top = 1.0f - 0.25f * static_cast<float>(index);
        Span(*line, 0.0f, 1.0f, top - 0.25f, top);
        return line;
    };
    GameObject* cameras = row("Cameras", 0);
    view->listButton = SpanButton(*cameras, "ListCameras", 0.03f, 0.42f, "Камеры");
    GameObject* cameraBox = UiChild(*cameras, "CameraDropdown");
    Span(*cameraBox, 0.45f, 0.97f);
    BuildDropdownInto(*cameraBox, view->cameraDropdown);
    GameObject* size = row("Size", 1);
    view->sizeLabel = SpanText(*size, "SizeValue", 0.03f, 0.2f, "", TextAnchor::MiddleCenter);
    // The slider's limits are set here on the template rather than by the caller. The distance may
    // also be negative, so its slider runs the same way to both sides of 0.
    view->sizeSlider = MakeSlider(*size, "SizeSlider", 0.22f, 0.97f);
    view->sizeSlider->SetMinValue(0.5f);
    view->sizeSlider->SetMaxValue(90.0f);
    GameObject* distance = row("Distance", 2);
    view->distanceLabel = SpanText(*distance, "DistanceValue", 0.03f, 0.2f, "", TextAnchor::MiddleCenter);
    view->distanceSlider = MakeSlider(*distance, "DistanceSlider", 0.22f, 0.97f);
    view->distanceSlider->SetMinValue(-20.0f);
    view->distanceSlider->SetMaxValue(20.0f);
    GameObject* presets = row("Presets", 3);
    // The dropdown and its button share the last band. The list opens upwards, over the rows
    // above.
    GameObject* presetBox = UiChild(*presets, "PresetsDropdown");
    Span(*presetBox, 0.03f, 0.6f);
    BuildDropdownInto(*presetBox, view->presetsDropdown);
    view->applyButton = SpanButton(*presets, "Apply", 0.63f, 0.97f, "Применить");
}

void BuildCameraUtilsWidget(GameObject& root) {
    BuildCameraUtilsInto<CameraUtilitiesView>(root);
}

// The scheme, preset, target and parameter lists and the colour editor, one below the other.
void BuildColorSchemeWidget(GameObject& root) {
    auto* view = root.AddComponent<ColorSchemeView>();
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight * 5.0f});
    auto* rows = root.AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(4.0f);
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(true);
    rows->SetChildForceExpandHeight(false);
    // The same widget is built four times and the results go to the view's fields in this order.
    // All four rows have the same object name, so the fields are the way to tell them apart, not
    // the name.
    Ref<DropdownView>* lists[] = {&view->schemesView, &view->presetsView, &view->targetsView,
                                  &view->parametersView};
    for (Ref<DropdownView>* slot : lists) {
        GameObject* row = UiChild(root, "List");
        BuildDropdownWidget(*row);
        *slot = row->GetComponent<DropdownView>();
    }
    GameObject* color = UiChild(root, "Color");
    // The colour row can unfold to 490 units. The vertical layout group then gives it more height,
    // and the rows keep their order.
    BuildColorWidget(*color);
    view->colorView = color->GetComponent<ColorView>();
}

void BuildBuildInfoWidget(GameObject& root) {
    auto* view = root.AddComponent<BuildInfoView>();
    Row(root, 190.0f, 0.0f);
    view->versionText = SpanText(root, "Version", 0.03f, 0.97f, "");
    // SpanText uses the default band, so all three texts would lie on each other. Each gets a
    // second Span that moves it to its own third: a band of 0.3 in a 190-unit row is 57 units for
    // a line.
    Span(view->versionText->GetGameObject(), 0.03f, 0.97f, 0.67f, 0.97f);
    view->buildText = SpanText(root, "Build", 0.03f, 0.97f, "");
    Span(view->buildText->GetGameObject(), 0.03f, 0.97f, 0.35f, 0.65f);
    view->branchText = SpanText(root, "Branch", 0.03f, 0.97f, "");
    Span(view->branchText->GetGameObject(), 0.03f, 0.97f, 0.03f, 0.33f);
}

// The header of one tab: the selected and unselected backdrops and the icon.
Tab* BuildTabHeader(GameObject& parent) {
    GameObject* header = UiChild(parent, "TabHeader");
    // The size is set on the rectangle as well as in the layout element, because the tab strip of
    // the menu doesn't control its children's size and so uses the rectangle's.
    UiRects::Rect(*header)->SetSizeDelta({130.0f, 130.0f});
    LayoutElement* size = header->AddComponent<LayoutElement>();
    size->SetPreferredWidth(130.0f);
    size->SetPreferredHeight(130.0f);
    // A transparent image over the whole header takes the taps for the button, so the tab reacts
    // the same way whichever backdrop is shown.
    Image* hit = UiKit::AddImage(*header, "Panel", Color(0.0f, 0.0f, 0.0f, 0.0f));
    hit->SetRaycastTarget(true);
    Tab* tab = header->AddComponent<Tab>();
    Button* button = header->AddComponent<Button>();
    button->SetTargetGraphic(hit);
    tab->button = button;
    // Both backdrops are active after the build and fill the header; the tab shows one and hides
    // the other. The icon is created after them so that it stays in front.
    GameObject* selected = UiKit::StretchedChild(*header, "Selected");
    UiKit::AddImage(*selected, "Panel", AccentColor)->SetRaycastTarget(false);
    GameObject* unselected = UiKit::StretchedChild(*header, "Unselected");
    UiKit::AddImage(*unselected, "Panel", ControlColor)->SetRaycastTarget(false);
    tab->selectedState = selected;
    tab->unselectedState = unselected;
    Image* icon = UiKit::Picture(*header, "Icon", "", Color::White(), {0.0f, 0.0f}, {90.0f, 90.0f});
    tab->iconImages.emplace_back(icon);
    header->SetActive(false);
    return tab;
}

// Makes the object a masked viewport scrolling a column of rows; answers the column.
RectTransform* ScrollingColumn(GameObject& viewportObject) {
    // The transparent image serves twice: it gives the mask its shape, and as a raycast target it
    // lets a drag that starts between the rows scroll the list too.
    UiKit::AddImage(viewportObject, "Panel", Color(0.0f, 0.0f, 0.0f, 0.0f))->SetRaycastTarget(true);
    viewportObject.AddComponent<Mask>()->SetShowMaskGraphic(false);
    ScrollRect* scroll = viewportObject.AddComponent<ScrollRect>();
    GameObject* content = UiChild(viewportObject, "Content");
    RectTransform* contentRect = UiRects::Rect(*content);
    // The column hangs from the viewport's top edge with its pivot there, so it grows downwards
    // when rows are added and the first row stays at the top.
    contentRect->SetAnchorMin({0.0f, 1.0f});
    contentRect->SetAnchorMax({1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->SetSpacing(8.0f);
    list->SetPadding({20, 20, 20, 20});
    list->SetChildControlWidth(true);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandHeight(false);
    // Scrolls only vertically, and clamped movement stops at the ends instead of running past
    // them.
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetViewport(UiRects::Rect(viewportObject));
    scroll->SetContent(contentRect);
    return contentRect;
}

// The panel of one tab: a masked scrolling list of widget rows.
TabPanel* BuildTabPanel(GameObject& parent) {
    // Widgets of the tab belong under the container, not under the panel itself, or they would
    // neither scroll nor be laid out. The panel is hidden here and is shown by whoever selects the
    // tab.
    GameObject* panel = UiKit::StretchedChild(parent, "TabPanel");
    TabPanel* tabPanel = panel->AddComponent<TabPanel>();
    RectTransform* contentRect = ScrollingColumn(*panel);
    tabPanel->container = contentRect;
    panel->SetActive(false);
    return tabPanel;
}

// The notice pop-up: the message, the "do not show again" switch and the close button.
Popup* BuildPopup(GameObject& parent) {
    GameObject* root = UiKit::StretchedChild(parent, "Popup");
    // The dark image covers the whole parent and takes touches, so nothing of the menu behind it
    // can be pressed while the notice is open.
    UiKit::AddImage(*root, "Panel", Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
    Popup* popup = root->AddComponent<Popup>();
    Image* box = UiKit::Picture(*root, "Box", "Panel", Color(0.12f, 0.13f, 0.18f, 1.0f), {0.0f, 0.0f},
                                {900.0f, 560.0f});
    box->SetRaycastTarget(true);
    popup->text = SpanText(box->GetGameObject(), "Message", 0.05f, 0.95f, "", TextAnchor::MiddleCenter);
    // The box is divided from top to bottom: message 0.55 to 0.95, switch 0.3 to 0.52, button 0.05
    // to 0.25. The second Span calls replace the default band each helper has used.
    Span(popup->text->GetGameObject(), 0.05f, 0.95f, 0.55f, 0.95f);
    GameObject* tumbler = UiChild(box->GetGameObject(), "DontShowAgain");
    BuildTumblerWidget(*tumbler);
    // Has to come after BuildTumblerWidget, because Row inside it sets a fixed size of 1000 x 110.
    // Span clears that with zero offsets; the other way round the switch would stick out of the
    // 900-unit box.
    Span(*tumbler, 0.05f, 0.95f, 0.3f, 0.52f);
    popup->tumblerView = tumbler->GetComponent<TumblerView>();
    Button* close = SpanButton(box->GetGameObject(), "Close", 0.3f, 0.7f, "OK");
    Span(close->GetGameObject(), 0.3f, 0.7f, 0.05f, 0.25f);
    close->OnClick().AddBound(Ref<Popup>(popup), &Popup::Hide);
    root->SetActive(false);
    return popup;
}

// Builds the canvas with the controller on the root, then the panel with its tab bar and panel
// area, and last the templates from which tabs are made. The controller and the canvas stay active
// all the time; opening and closing concerns only the panel.
void BuildDevMenu(GameObject& root) {
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root);
    Canvas* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    // Higher than the older menu's 4900, so this menu covers the other one when both are open.
    canvas->SetSortingOrder(5000);
    CanvasScaler* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root.AddComponent<GraphicRaycaster>();
    DevContent* controller = root.AddComponent<DevContent>();

    GameObject* safe = UiKit::StretchedChild(root, "SafeArea");
    safe->AddComponent<SafeArea>();
    Image* panel = UiKit::FullImage(*safe, "Panel", PanelColor, true);
    // This image is the object that is switched when the menu opens or closes. The bar and the
    // panels are its children and follow it.
    controller->menuObject = panel;
    GameObject& panelObject = panel->GetGameObject();

    // The tab strip along the top, the close "X" at its right.
    GameObject* bar = UiChild(panelObject, "TabsBar");
    RectTransform* barRect = UiRects::Rect(*bar);
    barRect->SetAnchorMin({0.0f, 1.0f});
    barRect->SetAnchorMax({1.0f, 1.0f});
    barRect->SetPivot({0.5f, 1.0f});
    barRect->SetSizeDelta({0.0f, 150.0f});
    barRect->SetAnchoredPosition({0.0f, 0.0f});
    Image* barImage = UiKit::AddImage(*bar, "Panel", Color(0.02f, 0.02f, 0.04f, 0.95f));
    barImage->SetRaycastTarget(true);
    controller->tabsBackground = barImage;
    GameObject* headers = UiChild(*bar, "Headers");
    Span(*headers, 0.01f, 0.86f, 0.05f, 0.95f);
    auto* strip = headers->AddComponent<HorizontalLayoutGroup>();
    strip->SetSpacing(10.0f);
    strip->SetChildAlignment(TextAnchor::MiddleLeft);
    // The strip keeps the headers at their own 130 units and packs them from the left. It takes 85
    // percent of the width, 918 units on a 1080-unit canvas: six headers with gaps of 10 need 830
    // and fit, seven need 970.
    strip->SetChildControlWidth(false);
    strip->SetChildControlHeight(false);
    strip->SetChildForceExpandWidth(false);
    strip->SetChildForceExpandHeight(false);
    Button* close = SpanButton(*bar, "Close", 0.88f, 0.99f, "X", nullptr, Color(0.75f, 0.2f, 0.2f, 1.0f));
    // The false is bound to the handler as its argument, so a click calls SetActive(false) on the
    // controller.
    close->OnClick().AddBound(Ref<DevContent>(controller), &DevContent::SetActive, false);

    GameObject* panels = UiChild(panelObject, "Panels");
    RectTransform* panelsRect = UiRects::Rect(*panels);
    panelsRect->SetAnchorMin({0.0f, 0.0f});
    panelsRect->SetAnchorMax({1.0f, 1.0f});
    panelsRect->SetOffsetMin({0.0f, 0.0f});
    // Leaves room for the tab bar above; the value must stay equal to the bar's height of 150.
    panelsRect->SetOffsetMax({0.0f, -150.0f});

    TabsWidget* tabs = root.AddComponent<TabsWidget>();
    tabs->headersContainer = &headers->GetTransform();
    tabs->panelsContainer = &panels->GetTransform();
    // The patterns for headers and panels sit under an inactive object, so they are neither drawn
    // nor laid out, and the widget keeps direct references to them.
    GameObject* templates = UiChild(root, "Templates");
    templates->SetActive(false);
    tabs->tabHeaderTemplate = BuildTabHeader(*templates);
    tabs->tabPanelTemplate = BuildTabPanel(*templates);
    for (const char* name :
         {"cart", "cross", "dice", "flask", "gear", "home", "image", "images", "palette", "wrench"}) {
        // The icons are stored in the order of this list, so "cart" has index 0 and "wrench" index
        // 9. Inserting a name in the middle shifts the indices after it.
        tabs->icons.push_back(UiKit::LoadSprite(std::string(DevToolsContent::IconsPath) + name));
    }
    controller->tabs = tabs;
    // The pop-up is a sibling of the panel and comes after it. It is therefore drawn over the menu
    // and can also appear while the menu is closed.
    controller->popup = BuildPopup(*safe);
    // The menu starts closed; this comes last, when everything under the panel is in place.
    panelObject.SetActive(false);

    GameObject* events = GameObject::Create("EventSystem", &root.GetTransform());
    events->AddComponent<EventSystem>();
    // Inactive, so that building the menu doesn't start a second event system beside one the scene
    // may already have. The controller only keeps it as a template.
    events->SetActive(false);
    controller->eventSystemTemplate = events;
}

// --- The older developer menu ("DevCanvas") ------------------------------------------------------

using namespace UaUtilities;

// Looks the same as the newer menu's button row but fills another view type, whose caption field
// is called text. The two builders are separate because the field names differ.
void BuildUIButtonWidget(GameObject& root) {
    auto* view = root.AddComponent<UIButtonWidget>();
    view->label = Row(root, RowHeight);
    Text* caption = nullptr;
    view->button = SpanButton(root, "Button", 0.45f, 0.97f, "", &caption);
    view->text = caption;
}

// Same layout as the newer switch row; the value goes to selectedText here instead of current.
void BuildUISwitchWidget(GameObject& root) {
    auto* view = root.AddComponent<UISwitchWidget>();
    view->label = Row(root, RowHeight);
    view->leftButton = SpanButton(root, "Left", 0.45f, 0.55f, "<");
    view->selectedText = SpanText(root, "Current", 0.56f, 0.86f, "", TextAnchor::MiddleCenter);
    view->rightButton = SpanButton(root, "Right", 0.87f, 0.97f, ">");
}

// The label, the minimum, the track, the maximum and the value, each number with one decimal.
void BuildUISliderInto(GameObject& root, float height) {
    // Five columns share the row, so the label ends at 0.34 and the track is shorter than in the
    // newer slider. The texts start empty, and the view has to write the limits and the value. The
    // value has the accent colour to set it off from the limits beside it.
    auto* view = root.AddComponent<UISliderWidget>();
    view->labelText = Row(root, height, 0.34f);
    view->minText = SpanText(root, "Min", 0.35f, 0.43f, "", TextAnchor::MiddleCenter);
    view->slider = MakeSlider(root, "Slider", 0.44f, 0.76f);
    view->maxText = SpanText(root, "Max", 0.77f, 0.85f, "", TextAnchor::MiddleCenter);
    view->valueText = SpanText(root, "Value", 0.86f, 0.97f, "", TextAnchor::MiddleCenter);
    view->valueText->SetColor(AccentColor);
}

// Fixes the height, so the function has the plain form that the list of view templates expects.
void BuildUISliderWidget(GameObject& root) {
    BuildUISliderInto(root, RowHeight);
}

// The label and a swatch on top, the picker's area, and the alpha slider under it.
void BuildUIColorInto(GameObject& root) {
    auto* view = root.AddComponent<UIColorWidget>();
    // Everything stands in one row three times the normal height, 330 units, divided by height:
    // label and swatch on top, the picker from 0.36 to 0.68, the alpha slider below 0.33. Unlike
    // the newer colour widget it doesn't fold.
    Row(root, RowHeight * 3.0f, 0.0f);
    view->label = SpanText(root, "Label", 0.03f, 0.6f, "");
    Span(view->label->GetGameObject(), 0.03f, 0.6f, 0.7f, 0.97f);
    Image* swatch = SpanImage(root, "Swatch", 0.62f, 0.97f, Color::White(), false);
    Span(swatch->GetGameObject(), 0.62f, 0.97f, 0.72f, 0.95f);
    view->swatch = swatch;
    GameObject* pickerObject = UiChild(root, "Picker");
    Span(*pickerObject, 0.03f, 0.97f, 0.36f, 0.68f);
    UiKit::AddImage(*pickerObject, "Panel", ControlColor)->SetRaycastTarget(true);
    view->colorPicker = pickerObject->AddComponent<ColorPicker>();
    GameObject* alpha = UiChild(root, "Alpha");
    Span(*alpha, 0.0f, 1.0f, 0.02f, 0.33f);
    BuildUISliderInto(*alpha, RowHeight);
    // Repeated on purpose: Row inside BuildUISliderInto gives the object a fixed size of 1000 x
    // 110, which undoes the span set before. This call puts it back into its band, about 102 units
    // high.
    Span(*alpha, 0.0f, 1.0f, 0.02f, 0.33f);
    view->alphaSlider = alpha->GetComponent<UISliderWidget>();
}

void BuildUIInputWidget(GameObject& root) {
    auto* view = root.AddComponent<UIInputWidget>();
    view->label = Row(root, RowHeight);
    InputField* field = Field(root, "Input", 0.45f, 0.97f);
    // The default value is shown through the field's placeholder, so it is visible only while the
    // input is empty, and in grey so that it isn't taken for typed text.
    GameObject* hint = UiKit::StretchedChild(field->GetGameObject(), "DefaultValue");
    Text* shown = AddText(*hint, "", TextAnchor::MiddleCenter);
    shown->SetColor(Color(0.45f, 0.45f, 0.5f, 1.0f));
    field->SetPlaceholder(shown);
    view->inputField = field;
    view->defaultValueText = shown;
}

void BuildUITumblerWidget(GameObject& root) {
    auto* view = root.AddComponent<UITumblerWidget>();
    view->label = Row(root, RowHeight, 0.7f);
    Button* button = SpanButton(root, "Button", 0.75f, 0.97f, "");
    view->button = button;
    // The view gets the button's image as well. Here the indicators are plain texts without a
    // backdrop, so the colour of the state can only come from this image.
    view->backgroundImage = button->GetGameObject().GetComponent<Image>();
    GameObject* on = UiKit::StretchedChild(button->GetGameObject(), "On");
    AddText(*on, "ON", TextAnchor::MiddleCenter);
    GameObject* off = UiKit::StretchedChild(button->GetGameObject(), "Off");
    AddText(*off, "OFF", TextAnchor::MiddleCenter);
    view->onIndicator = on;
    view->offIndicator = off;
}

void BuildUISeparatorWidget(GameObject& root) {
    auto* view = root.AddComponent<UISeparatorWidget>();
    Row(root, 80.0f, 0.0f);
    view->label = SpanText(root, "Label", 0.03f, 0.97f, "", TextAnchor::MiddleCenter);
    view->label->SetColor(AccentColor);
}

void BuildUIDropdownWidget(GameObject& root) {
    auto* view = root.AddComponent<UIDropdownWidget>();
    view->label = Row(root, RowHeight);
    GameObject* box = UiChild(root, "Dropdown");
    Span(*box, 0.45f, 0.97f);
    BuildDropdownInto(*box, view->dropdown);
}

// The shared helper writes the group and the hidden toggle straight into the view's fields and
// returns the label, which this view calls groupLabel.
void BuildUIRadioButtonsWidget(GameObject& root) {
    auto* view = root.AddComponent<UIRadioButtonsWidget>();
    view->groupLabel = RadioRow(root, view->toggleGroup, view->toggleTemplate);
}

// One row each: the scheme, preset and field lists; the colour editor; the revert button beside the
// gradient preview (256 x 8 texels drawn across the row).
void BuildUIColorSchemesWidget(GameObject& root) {
    auto* view = root.AddComponent<UIColorSchemesWidget>();
    root.SetLayer(UiKit::UiLayer);
    // Seven rows in total: one for each of the three lists, three for the colour editor and one
    // for the revert button, 770 units without the gaps.
    UiRects::Rect(root)->SetSizeDelta({1000.0f, RowHeight * 7.0f});
    auto* rows = root.AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(4.0f);
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(true);
    rows->SetChildForceExpandHeight(false);
    // Each list is its whole row, so hiding the list hides the row.
    const char* names[] = {"SchemeList", "PresetList", "FieldList"};
    // Runs parallel to the names above: the same index gives the row's name and the field that
    // receives its dropdown, so both arrays must change together.
    Ref<Dropdown>* lists[] = {&view->schemesDropdown, &view->presetsDropdown, &view->propertyDropdown};
    for (int i = 0; i < 3; ++i) {
        GameObject* row = UiChild(root, names[i]);
        // BuildDropdownInto adds no layout element, unlike Row, so the height is given here.
        // Without it the layout group would have no proper height for the list.
        LayoutElement* size = row->AddComponent<LayoutElement>();
        size->SetMinHeight(RowHeight);
        size->SetPreferredHeight(RowHeight);
        BuildDropdownInto(*row, *lists[i]);
    }
    GameObject* color = UiChild(root, "Color");
    BuildUIColorInto(*color);
    view->colorWidget = color->GetComponent<UIColorWidget>();
    GameObject* last = UiChild(root, "RevertRow");
    Row(*last, RowHeight, 0.0f);
    view->revertButton = SpanButton(*last, "Revert", 0.03f, 0.3f, "Revert");
    GameObject* preview = UiChild(*last, "Gradient");
    Span(*preview, 0.33f, 0.97f, 0.3f, 0.7f);
    RawImage* gradient = preview->AddComponent<RawImage>();
    // The preview is only for looking at and lets touches through. It gets no texture here; the
    // view has the reference to supply one.
    gradient->SetRaycastTarget(false);
    view->gradientPreview = gradient;
}

// Same controls as in the newer menu, filled into the older menu's view type.
void BuildUICameraUtilsWidget(GameObject& root) {
    BuildCameraUtilsInto<UICameraUtilsWidget>(root);
}

// The floating button ("DEV", at the left edge), the menu panel (the opacity image behind a title
// bar with the close "X" and a scrolling column of views), the view templates and an event-system
// template.
void BuildDevCanvas(GameObject& root) {
    // The root carries the canvas and stays active. Below it are the floating button, the menu
    // panel and the hidden view templates, each handed to the component that uses it.
    root.SetLayer(UiKit::UiLayer);
    UiRects::Rect(root);
    Canvas* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(4900);
    CanvasScaler* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root.AddComponent<GraphicRaycaster>();
    auto* devCanvas = root.AddComponent<DevCanvas>();

    GameObject* floating = UiChild(root, "DevButton");
    RectTransform* floatingRect = UiRects::Rect(*floating);
    // Both anchors sit on the left edge at 62 percent of the height. With a centred pivot, 80
    // units to the right leave 80 - 65 = 15 units between the 130-unit button and the edge.
    floatingRect->SetAnchorMin({0.0f, 0.62f});
    floatingRect->SetAnchorMax({0.0f, 0.62f});
    floatingRect->SetSizeDelta({130.0f, 130.0f});
    floatingRect->SetAnchoredPosition({80.0f, 0.0f});
    Image* floatingImage = UiKit::AddImage(*floating, "Panel", Color(0.75f, 0.2f, 0.2f, 0.85f));
    floatingImage->SetRaycastTarget(true);
    Button* floatingButton = floating->AddComponent<Button>();
    floatingButton->SetTargetGraphic(floatingImage);
    AddText(*UiKit::StretchedChild(*floating, "Text"), "DEV", TextAnchor::MiddleCenter);
    auto* draggable = floating->AddComponent<DraggableButton>();
    // The drag component needs the button and its image, so both are passed on after they have
    // been created on the same object.
    draggable->button = floatingButton;
    draggable->image = floatingImage;
    devCanvas->draggableButton = draggable;

    GameObject* menuObject = UiKit::StretchedChild(root, "DevMenu");
    auto* menu = menuObject->AddComponent<DevMenu>();
    // Fully transparent until the transparency slider says otherwise; the rows carry their own
    // backgrounds.
    Image* opacity =
        UiKit::AddImage(*menuObject, "Panel", Color(PanelColor.r, PanelColor.g, PanelColor.b, 0.0f));
    // Takes touches even while fully transparent, so the game behind doesn't react while the menu
    // is open.
    opacity->SetRaycastTarget(true);
    menu->opacityImage = opacity;
    GameObject* bar = UiChild(*menuObject, "TitleBar");
    RectTransform* barRect = UiRects::Rect(*bar);
    barRect->SetAnchorMin({0.0f, 1.0f});
    barRect->SetAnchorMax({1.0f, 1.0f});
    barRect->SetPivot({0.5f, 1.0f});
    barRect->SetSizeDelta({0.0f, 130.0f});
    barRect->SetAnchoredPosition({0.0f, -70.0f});
    UiKit::AddImage(*bar, "Panel", RowColor)->SetRaycastTarget(true);
    SpanText(*bar, "Title", 0.03f, 0.8f, "Dev menu");
    menu->closeButton = SpanButton(*bar, "Close", 0.86f, 0.97f, "X", nullptr, Color(0.75f, 0.2f, 0.2f, 1.0f));
    GameObject* list = UiChild(*menuObject, "List");
    RectTransform* listRect = UiRects::Rect(*list);
    listRect->SetAnchorMin({0.0f, 0.0f});
    listRect->SetAnchorMax({1.0f, 1.0f});
    listRect->SetOffsetMin({0.0f, 40.0f});
    // The title bar starts 70 units below the top and is 130 high, so it ends at 200. The list
    // begins at 210, which leaves a gap of 10; change the three numbers together.
    listRect->SetOffsetMax({0.0f, -210.0f});
    RectTransform* contentRect = ScrollingColumn(*list);
    menu->widgetContainer = contentRect;

    GameObject* templates = UiChild(root, "Templates");
    templates->SetActive(false);
    // Makes a named child under the inactive templates object, runs the builder on it and returns
    // a reference to the child. It takes a plain function pointer, so a builder with more
    // parameters needs a wrapper such as BuildUISliderWidget.
    const auto view = [templates](const char* name, void (*build)(GameObject&)) {
        GameObject* made = UiChild(*templates, name);
        build(*made);
        return Ref<GameObject>(made);
    };
    menu->buttonTemplate = view("Button", BuildUIButtonWidget);
    menu->switchTemplate = view("Switch", BuildUISwitchWidget);
    menu->colorTemplate = view("Color", BuildUIColorInto);
    menu->inputTemplate = view("Input", BuildUIInputWidget);
    menu->tumblerTemplate = view("Tumbler", BuildUITumblerWidget);
    menu->separatorTemplate = view("Separator", BuildUISeparatorWidget);
    menu->sliderTemplate = view("Slider", BuildUISliderWidget);
    menu->cameraUtilsTemplate = view("CameraUtils", BuildUICameraUtilsWidget);
    menu->colorSchemesTemplate = view("ColorSchemes", BuildUIColorSchemesWidget);
    menu->dropdownTemplate = view("Dropdown", BuildUIDropdownWidget);
    menu->radioButtonsTemplate = view("RadioButtons", BuildUIRadioButtonsWidget);
    devCanvas->devMenu = menu;
    // Only the menu is hidden; the floating button is its sibling and stays on the screen to open
    // it.
    menuObject->SetActive(false);

    GameObject* events = GameObject::Create("EventSystem", &root.GetTransform());
    events->AddComponent<EventSystem>();
    // Kept inactive for the same reason as in the newer menu: it is a template and must not run
    // beside another event system.
    events->SetActive(false);
    devCanvas->eventSystemTemplate = events;
}

// All three listeners of BuildExample use this scheme id and differ only in their target.
constexpr const char* ExampleSchemeId = "6f1c2a10-0b7e-4c55-9a3e-1d2c3b4a5e01";

// A world-space sprite of the given shape, size (world units) and colour.
SpriteRenderer* WorldShape(GameObject& object, SpriteShapeKind kind, float size, const Color& color) {
    // The shape is drawn at 100 texels per world unit, so its size in the world equals the
    // argument: 0.6 gives 60 texels, which at 100 per unit is 0.6 again. The size is cut to whole
    // texels, so anything below 0.01 would give an empty shape.
    SpriteShape shape;
    shape.kind = kind;
    shape.width = static_cast<int>(size * 100.0f);
    shape.height = static_cast<int>(size * 100.0f);
    shape.color = Color::White();  // the renderer's colour is the colour seen
    shape.pixelsPerUnit = 100.0f;
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(shape.Rasterise());
    renderer->SetColor(color);
    renderer->SetSortingLayerName("UI");
    return renderer;
}

// The objects of the older menu's colour schemes (ColorSchemeStorage.json), on the arena's left:
// a line with a gradient, a dot with a material of its own, and a small world board with an image,
// a text and a text with a gradient; the older menu opens with its colour-scheme view.
void BuildObjectSchemeExample(GameObject& root) {
    GameObject* line = GameObject::Create("SchemeLine", &root.GetTransform());
    auto* stroke = line->AddComponent<LineRenderer>();
    const Vector3 ends[] = {Vector3(-2.3f, -1.7f, 0.0f), Vector3(-0.9f, -1.7f, 0.0f)};
    stroke->SetPositions(ends);
    // The same width at both ends gives an even stroke; it runs level from x -2.3 to -0.9, 1.4
    // world units.
    stroke->SetStartWidth(0.1f);
    stroke->SetEndWidth(0.1f);
    stroke->SetSortingLayerName("UI");
    GameObject* dot = GameObject::Create("SchemeDot", &root.GetTransform());
    dot->GetTransform().SetLocalPosition({-1.6f, -2.2f, 0.0f});
    // The dot gets its own material, so recolouring that material leaves other sprites alone.
    WorldShape(*dot, SpriteShapeKind::Circle, 0.3f, Color::White())->SetSharedMaterial(Material::Create());
    GameObject* board = GameObject::Create("SchemeBoard", &root.GetTransform());
    board->SetLayer(UiKit::UiLayer);
    RectTransform* boardRect = UiRects::Rect(*board);
    boardRect->SetSizeDelta({240.0f, 60.0f});
    board->GetTransform().SetLocalPosition({-1.6f, -0.9f, 0.0f});
    // One canvas unit becomes 0.01 world units, so the board of 240 x 60 is 2.4 x 0.6 units in the
    // world and its text can use ordinary font sizes.
    board->GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
    Canvas* canvas = board->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    Image* badge = SpanImage(*board, "SchemeBadge", 0.0f, 0.3f, Color::White(), false);
    // Replaces the span given on creation. The board is then divided into badge up to 0.2, plain
    // text from 0.22 to 0.58 and gradient text from 0.6.
    Span(badge->GetGameObject(), 0.0f, 0.2f, 0.1f, 0.9f);
    Text* text = AddText(*UiChild(*board, "SchemeText"), "Text", TextAnchor::MiddleCenter, 20);
    Span(text->GetGameObject(), 0.22f, 0.58f, 0.0f, 1.0f);
    Text* rich = AddText(*UiChild(*board, "SchemeRichText"), "Rich", TextAnchor::MiddleCenter, 20);
    Span(rich->GetGameObject(), 0.6f, 1.0f, 0.0f, 1.0f);
    rich->GetGameObject().AddComponent<UIGradient>();
    // Added last, when all the objects the schemes apply to exist under the root.
    root.AddComponent<ColorSchemeTestMain>();
}

// The example set: the capture menu's example content with its transform widget bound to a turning
// square, and a dot that hops about the arena with a trail.
void BuildExample(GameObject& root) {
    GameObject* square = GameObject::Create("ExampleSquare", &root.GetTransform());
    // In the arena's sky, clear of the HUD (the game camera looks at y -3 with half a height of 5).
    square->GetTransform().SetLocalPosition({1.5f, -1.0f, 0.0f});
    WorldShape(*square, SpriteShapeKind::Rectangle, 0.6f, Color(0.95f, 0.62f, 0.1f, 1.0f));
    square->AddComponent<Rotator>()->speed = {0.0f, 0.0f, 45.0f};
    GameObject* mover = GameObject::Create("ExampleTrail", &root.GetTransform());
    WorldShape(*mover, SpriteShapeKind::Circle, 0.15f, Color(0.3f, 0.8f, 1.0f, 1.0f));
    auto* trail = mover->AddComponent<TrailRenderer>();
    // A point of the trail lasts 0.6 seconds, while its width shrinks from 0.08 to 0 and its
    // colour fades to transparent, so the tail runs out softly instead of being cut off.
    trail->SetTime(0.6f);
    trail->SetStartWidth(0.08f);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color(0.3f, 0.8f, 1.0f, 1.0f));
    trail->SetEndColor(Color(0.3f, 0.8f, 1.0f, 0.0f));
    trail->SetSortingLayerName("UI");
    auto* motion = mover->AddComponent<TrailMover>();
    motion->delay = 1.0f;
    motion->radius = 1.2f;
    GameObject* line = GameObject::Create("ExampleLine", &root.GetTransform());
    auto* stroke = line->AddComponent<LineRenderer>();
    const Vector3 ends[] = {Vector3(0.9f, -1.7f, 0.0f), Vector3(2.1f, -1.7f, 0.0f)};
    stroke->SetPositions(ends);
    stroke->SetStartWidth(0.06f);
    stroke->SetEndWidth(0.06f);
    stroke->SetSortingLayerName("UI");
    // The example scheme's listeners (ColorSchemeManager.json).
    const auto listen = [](GameObject& object, const char* target) {
        auto* listener = object.AddComponent<UaMenu::ColorSchemeEditor::ColorSchemeListener>();
        listener->colorSchemeId = ExampleSchemeId;
        listener->schemeTargetId = target;
    };
    listen(*square, "a1000000-0000-4000-8000-000000000001");
    listen(*mover, "a1000000-0000-4000-8000-000000000002");
    listen(*line, "a1000000-0000-4000-8000-000000000003");
    auto* content = root.AddComponent<UaMenu::Example::TestDevContent>();
    // The transform widget is to work on the square, so the square has to be created before this
    // point.
    content->objectToTransform = &square->GetTransform();
    BuildObjectSchemeExample(root);
}

}  // namespace

// Larger widgets call the builders of smaller ones directly and not through these names, so the
// order of the template lines doesn't matter to them. The names are the keys under which the
// widgets are requested, so a renamed key has to change at the place of use too.
void DevToolsContent::Register() {
    Templates::Register(DevMenu, BuildDevMenu);
    Templates::Register("ButtonWidget", BuildButtonWidget);
    Templates::Register("DoubleButtonWidget", BuildDoubleButtonWidget);
    Templates::Register("SeparatorWidget", BuildSeparatorWidget);
    Templates::Register("DropdownWidget", BuildDropdownWidget);
    Templates::Register("InputWidget", BuildInputWidget);
    Templates::Register("RadioWidget", BuildRadioWidget);
    Templates::Register("SliderWidget", BuildSliderWidget);
    Templates::Register("SwitchWidget", BuildSwitchWidget);
    Templates::Register("TumblerWidget", BuildTumblerWidget);
    // The lambdas give the shared builder its view type and number of components. The two must
    // agree, because the builder writes that many entries into the view's fields.
    Templates::Register("Vector2Widget", [](GameObject& root) { BuildVectorWidget<Vector2View>(root, 2); });
    Templates::Register("Vector3Widget", [](GameObject& root) { BuildVectorWidget<Vector3View>(root, 3); });
    Templates::Register("ColorWidget", BuildColorWidget);
    Templates::Register("WidgetGroup", BuildWidgetGroup);
    Templates::Register("BuildInfoWidget", BuildBuildInfoWidget);
    Templates::Register("AbTestWidget", BuildAbTestWidget);
    Templates::Register("CameraUtilsWidget", BuildCameraUtilsWidget);
    Templates::Register("ColorSchemeWidget", BuildColorSchemeWidget);
    // The settings used by the tools are registered along with the templates, so one call to
    // Register prepares both.
    UaMenu::ColorSchemeEditor::ColorSchemeManager::RegisterSettings();
    StaticCameraPresetsStorage::RegisterSettings();
    Templates::Register("TransformWidget", BuildTransformWidget);
    Templates::Register(DevCanvas::TemplateName, BuildDevCanvas);
    DevMenuSettings::RegisterSettings();
    ::ColorSchemeEditor::ColorSchemeStorage::RegisterSettings();
    Templates::Register(Example, BuildExample);
}

}  // namespace Content
