/*
 * Couples scene controls, held as engine::Ref links, to plain std::function callbacks, one
 * component class per kind of control. The owner calls Init with the label, the opening value and
 * the callbacks; after that the engine's control events drive the widget. Widgets with state of
 * their own, such as the switch, the tumbler and the radio group, update it before calling out.
 * UIColorWidget nests a UISliderWidget for alpha and keeps its colour in the picker.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// The views of the older developer menu. They keep no model: Init shows the description's values,
// then attaches the control listeners, and from then on the controls call the callbacks directly.
namespace UaUtilities {

class UIButtonWidget : public engine::ComponentT<UIButtonWidget> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;

    // onClick may be empty; the button then does nothing.
    void Init(const std::string& labelText, const std::string& caption, std::function<void()> onClick);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::function<void()> onClick;
};

// Shows a number with its range and keeps valueText in step while the slider moves.
class UISliderWidget : public engine::ComponentT<UISliderWidget> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Text> minText;
    engine::Ref<engine::Text> maxText;
    engine::Ref<engine::Text> valueText;

    // Minimum, maximum, then value (so the slider clamps it); every text one decimal.
    void Init(const std::string& label, float value, float minValue, float maxValue,
              std::function<void(float)> setValue);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    // Called with each changed value after valueText is updated; may be empty.
    std::function<void(float)> setValue;
};

// Stores no colour of its own: the picker holds it, and the swatch and added listeners follow the
// picker's events.
class UIColorWidget : public engine::ComponentT<UIColorWidget> {
public:
    // Russian for "Alpha channel"; the label given to alphaSlider.
    static constexpr const char* AlphaLabel = "Альфа канал";

    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::Text> label;
    engine::Ref<UISliderWidget> alphaSlider;
    // Shows the picker's colour (may be none).
    engine::Ref<engine::Image> swatch;

    // onChange may be empty here, unlike the listener of AddColorChangedListener.
    void Init(const std::string& labelText, const engine::Color& color,
              std::function<void(const engine::Color&)> onChange);
    void SetLabel(const std::string& text);
    void SetCurrentColor(const engine::Color& color);
    void AddColorChangedListener(std::function<void(const engine::Color&)> listener);
    void ListRefs(engine::RefVisitor& refs) override;
};

// Reports the text when editing ends, not on each keystroke.
class UIInputWidget : public engine::ComponentT<UIInputWidget> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> defaultValueText;
    engine::Ref<engine::InputField> inputField;

    // An empty defaultValue leaves defaultValueText untouched.
    void Init(const std::string& labelText, const std::string& defaultValue,
              std::function<void(const std::string&)> setValue);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::function<void(const std::string&)> setValue;
};

// Steps through a list of strings in a ring, so no press runs into an end. With an empty list the
// buttons do nothing.
class UISwitchWidget : public engine::ComponentT<UISwitchWidget> {
public:
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> selectedText;

    // After a step the callbacks run in the order onChange, onValueChange, onIndexChange. Any of
    // them may be empty, and Init itself calls none.
    void Init(const std::string& labelText, const std::vector<std::string>& items, int currentIndex,
              std::function<void(const std::string&)> onValueChange, std::function<void(int)> onIndexChange,
              std::function<void(int, const std::string&)> onChange);
    // The buttons: one item down (below 0 the last) or up (past the last 0).
    void Left();
    void Right();
    // Until the first step this is the index given to Init, even one outside the list.
    int Current() const { return current; }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Moved();

    std::vector<std::string> items;
    int current = 0;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int)> onIndexChange;
    std::function<void(int, const std::string&)> onChange;
};

// An on/off switch whose state is flipped by its button. Indicators and background are optional
// and are redrawn together from isEnabled.
class UITumblerWidget : public engine::ComponentT<UITumblerWidget> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> onIndicator;
    engine::Ref<engine::GameObject> offIndicator;
    // Background colours for on and off. Init draws with them, so a change made later shows at the
    // next click.
    engine::Color onColor{0.2f, 0.7f, 0.3f, 1.0f};
    engine::Color offColor{0.25f, 0.28f, 0.36f, 1.0f};

    void Init(const std::string& labelText, bool isOn, std::function<void(bool)> onChange);
    bool IsEnabled() const { return isEnabled; }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Show();

    bool isEnabled = false;
    std::function<void(bool)> onChange;
};

class UISeparatorWidget : public engine::ComponentT<UISeparatorWidget> {
public:
    engine::Ref<engine::Text> label;

    void Init(const std::string& labelText);
    void ListRefs(engine::RefVisitor& refs) override;
};

// SetOptions may be called again after Init to swap the list; the listener and the callback stay.
class UIDropdownWidget : public engine::ComponentT<UIDropdownWidget> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Dropdown> dropdown;

    // Fills the list, listens, then selects selectedIndex (a callback when that differs from the
    // list's selection).
    void Init(const std::string& labelText, const std::vector<std::string>& options,
              std::function<void(int)> callback, int selectedIndex);
    // Selection -1, the options cleared and the given ones added.
    void SetOptions(const std::vector<std::string>& options);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::function<void(int)> callback;
};

// Builds one toggle per option from a template and reports the index of the chosen one, once per
// change.
class UIRadioButtonsWidget : public engine::ComponentT<UIRadioButtonsWidget> {
public:
    // Ties the copies together and is also their parent; may be none.
    engine::Ref<engine::ToggleGroup> toggleGroup;
    // Copied for each option. Without it Init sets the label and makes no toggles.
    engine::Ref<engine::Toggle> toggleTemplate;
    engine::Ref<engine::Text> groupLabel;

    void Init(const std::string& labelText, const std::vector<std::string>& options,
              std::function<void(int)> callback, int selected);
    const std::vector<engine::Ref<engine::Toggle>>& Toggles() const { return toggles; }
    int CurrentSelected() const { return currentSelected; }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void OnToggleChanged();

    // -1 means nothing is selected. It is updated before callback runs.
    int currentSelected = -1;
    // In option order: a toggle's position here is the index that callback receives.
    std::vector<engine::Ref<engine::Toggle>> toggles;
    std::function<void(int)> callback;
};

}  // namespace UaUtilities
