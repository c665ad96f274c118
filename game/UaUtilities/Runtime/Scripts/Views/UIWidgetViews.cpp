/*
 * Fills the older menu's controls with their opening values and wires their events to the
 * callbacks given to Init. Init shows values before it attaches a listener, and the dropdown alone
 * makes its opening selection afterwards, so that choice can be reported. Scene references are
 * tested before use, so a layout may leave parts out. Init is meant to run once per widget, since
 * it adds listeners and removes none. ListRefs hands the widget's Ref fields to the visitor, so a
 * new Ref field needs a line there too.
 */
#include "game/UaUtilities/Runtime/Scripts/Views/UIWidgetViews.h"

#include <cstdio>

#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace UaUtilities {

namespace {

// Rounds to one decimal: 0.26 gives "0.3" and 5 gives "5.0". snprintf is bounded by the buffer, so
// a very long number is cut rather than written past the end.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void ShowText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void UIButtonWidget::Init(const std::string& labelText, const std::string& caption,
                          std::function<void()> onClick_) {
    ShowText(label, labelText);
    ShowText(text, caption);
    onClick = std::move(onClick_);
    // The listener reads the stored onClick when the button is pressed, so an empty callback just
    // makes the press do nothing.
    if (button) {
        button->OnClick().AddListener([this] {
            if (onClick) {
                onClick();
            }
        });
    }
}

void UIButtonWidget::ListRefs(engine::RefVisitor& refs) {
    refs(label);
    refs(button);
    refs(text);
}

void UISliderWidget::Init(const std::string& label, float value, float minValue, float maxValue,
                          std::function<void(float)> setValue_) {
    if (slider) {
        slider->SetMinValue(minValue);
        slider->SetMaxValue(maxValue);
        // Set without notifying, so opening the menu does not count as a change by the user.
        slider->SetValueWithoutNotify(value);
    }
    ShowText(labelText, label);
    ShowText(minText, OneDecimal(minValue));
    ShowText(maxText, OneDecimal(maxValue));
    // Reads the value back from the slider so the text agrees with the handle: 7 in a range of 0
    // to 5 shows "5.0". Without a slider the raw value is shown.
    ShowText(valueText, OneDecimal(slider ? slider->Value() : value));
    setValue = std::move(setValue_);
    if (slider) {
        slider->OnValueChanged().AddListener([this](float changed) {
            ShowText(valueText, OneDecimal(changed));
            if (setValue) {
                setValue(changed);
            }
        });
    }
}

void UISliderWidget::ListRefs(engine::RefVisitor& refs) {
    refs(slider);
    refs(labelText);
    refs(minText);
    refs(maxText);
    refs(valueText);
}

void UIColorWidget::Init(const std::string& labelText, const engine::Color& color,
                         std::function<void(const engine::Color&)> onChange) {
    SetLabel(labelText);
    SetCurrentColor(color);
    if (colorPicker && swatch) {
        // A listener of its own keeps the swatch in step with the picker even when onChange is
        // empty.
        colorPicker->OnValueChanged().AddListener([this](engine::Color picked) {
            if (swatch) {
                swatch->SetColor(picked);
            }
        });
    }
    // An empty onChange must not be passed on, because the listener made from it is called without
    // a test.
    if (onChange) {
        AddColorChangedListener(std::move(onChange));
    }
    if (alphaSlider) {
        // The slider writes to the picker alone. The swatch and onChange hear of a new alpha only
        // through the picker's OnValueChanged.
        alphaSlider->Init(AlphaLabel, 1.0f, 0.0f, 1.0f, [this](float alpha) {
            if (colorPicker) {
                colorPicker->SetA(alpha);
            }
        });
    }
}

void UIColorWidget::SetLabel(const std::string& text) {
    ShowText(label, text);
}

void UIColorWidget::SetCurrentColor(const engine::Color& color) {
    if (colorPicker) {
        colorPicker->SetCurrentColor(color);
    }
    // Takes the colour back from the picker, not from the argument, so the swatch shows what the
    // picker holds. With no picker the swatch keeps its colour.
    if (swatch && colorPicker) {
        swatch->SetColor(colorPicker->CurrentColor());
    }
}

// The listener must not be empty: calling an empty std::function throws. It is handed to the
// picker rather than kept in the widget, so several can be added, and without a picker it is
// dropped.
void UIColorWidget::AddColorChangedListener(std::function<void(const engine::Color&)> listener) {
    if (colorPicker) {
        colorPicker->OnValueChanged().AddListener(
            [listener = std::move(listener)](engine::Color color) { listener(color); });
    }
}

void UIColorWidget::ListRefs(engine::RefVisitor& refs) {
    refs(colorPicker);
    refs(label);
    refs(alphaSlider);
    refs(swatch);
}

void UIInputWidget::Init(const std::string& labelText, const std::string& defaultValue,
                         std::function<void(const std::string&)> setValue_) {
    ShowText(label, labelText);
    // An empty default leaves the text already in the layout. The input field itself is not filled
    // in either case.
    if (!defaultValue.empty()) {
        ShowText(defaultValueText, defaultValue);
    }
    setValue = std::move(setValue_);
    if (inputField) {
        inputField->OnEndEdit().AddListener([this](std::string text) {
            if (setValue) {
                setValue(text);
            }
        });
    }
}

void UIInputWidget::ListRefs(engine::RefVisitor& refs) {
    refs(label);
    refs(defaultValueText);
    refs(inputField);
}

void UISwitchWidget::Init(const std::string& labelText, const std::vector<std::string>& items_,
                          int currentIndex, std::function<void(const std::string&)> onValueChange_,
                          std::function<void(int)> onIndexChange_,
                          std::function<void(int, const std::string&)> onChange_) {
    items = items_;
    current = currentIndex;
    ShowText(label, labelText);
    // An index outside the list is kept but shows no item, so selectedText stays as the layout has
    // it.
    if (current >= 0 && current < static_cast<int>(items.size())) {
        ShowText(selectedText, items[static_cast<std::size_t>(current)]);
    }
    onValueChange = std::move(onValueChange_);
    onIndexChange = std::move(onIndexChange_);
    onChange = std::move(onChange_);
    if (leftButton) {
        leftButton->OnClick().AddListener([this] { Left(); });
    }
    if (rightButton) {
        rightButton->OnClick().AddListener([this] { Right(); });
    }
}

void UISwitchWidget::Left() {
    if (items.empty()) {
        return;
    }
    --current;
    // With three items, Left from 0 gives -1, which becomes 2.
    if (current < 0) {
        current = static_cast<int>(items.size()) - 1;
    }
    Moved();
}

void UISwitchWidget::Right() {
    if (items.empty()) {
        return;
    }
    ++current;
    // With three items, Right from 2 gives 3, which becomes 0.
    if (current >= static_cast<int>(items.size())) {
        current = 0;
    }
    Moved();
}

// Needs a valid current. Left and Right provide one as long as Init's index lay between -1 and the
// item count.
void UISwitchWidget::Moved() {
    // A copy, so the text stays valid if a callback replaces items.
    const std::string item = items[static_cast<std::size_t>(current)];
    ShowText(selectedText, item);
    if (onChange) {
        onChange(current, item);
    }
    if (onValueChange) {
        onValueChange(item);
    }
    if (onIndexChange) {
        onIndexChange(current);
    }
}

void UISwitchWidget::ListRefs(engine::RefVisitor& refs) {
    refs(leftButton);
    refs(rightButton);
    refs(label);
    refs(selectedText);
}

void UITumblerWidget::Init(const std::string& labelText, bool isOn, std::function<void(bool)> onChange_) {
    ShowText(label, labelText);
    isEnabled = isOn;
    Show();
    onChange = std::move(onChange_);
    if (button) {
        button->OnClick().AddListener([this] {
            // The state and the indicators change before onChange runs, so the callback sees the
            // new state in IsEnabled.
            isEnabled = !isEnabled;
            Show();
            if (onChange) {
                onChange(isEnabled);
            }
        });
    }
}

void UITumblerWidget::Show() {
    if (onIndicator) {
        onIndicator->SetActive(isEnabled);
    }
    if (offIndicator) {
        offIndicator->SetActive(!isEnabled);
    }
    if (backgroundImage) {
        backgroundImage->SetColor(isEnabled ? onColor : offColor);
    }
}

void UITumblerWidget::ListRefs(engine::RefVisitor& refs) {
    refs(button);
    refs(backgroundImage);
    refs(label);
    refs(onIndicator);
    refs(offIndicator);
}

void UISeparatorWidget::Init(const std::string& labelText) {
    ShowText(label, labelText);
}

void UISeparatorWidget::ListRefs(engine::RefVisitor& refs) {
    refs(label);
}

void UIDropdownWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                            std::function<void(int)> callback_, int selectedIndex) {
    ShowText(label, labelText);
    SetOptions(options);
    callback = std::move(callback_);
    if (dropdown) {
        dropdown->OnValueChanged().AddListener([this](int index) {
            if (callback) {
                callback(index);
            }
        });
        // Comes after AddListener on purpose: moved before it, the opening selection would not
        // reach the callback.
        dropdown->SetValue(selectedIndex);
    }
}

void UIDropdownWidget::SetOptions(const std::vector<std::string>& options) {
    if (!dropdown) {
        return;
    }
    // Resets without notifying, so the callback is not called with -1 while the list is swapped.
    // The caller picks the new selection.
    dropdown->SetValueWithoutNotify(-1);
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
}

void UIDropdownWidget::ListRefs(engine::RefVisitor& refs) {
    refs(label);
    refs(dropdown);
}

void UIRadioButtonsWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                                std::function<void(int)> callback_, int selected) {
    ShowText(groupLabel, labelText);
    callback = std::move(callback_);
    currentSelected = selected;
    if (!toggleTemplate) {
        return;
    }
    // The copies go under the group's object, or beside the template when there is no group.
    engine::Transform* parent =
        toggleGroup ? &toggleGroup->GetTransform() : toggleTemplate->GetTransform().Parent();
    for (std::size_t i = 0; i < options.size(); ++i) {
        engine::GameObject* made = engine::Object::Instantiate(&toggleTemplate->GetGameObject(), parent);
        // The template may be inactive in the layout, and its copy would then be hidden too.
        made->SetActive(true);
        auto* toggle = made->GetComponent<engine::Toggle>();
        toggle->SetGroup(toggleGroup.Get());
        if (auto* text = made->GetComponentInChildren<engine::Text>(true)) {
            text->SetText(options[i]);
        }
        // Set silently and before the listener is added, so building the group calls nothing. A
        // selected of -1 leaves every toggle off.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == selected);
        toggles.emplace_back(toggle);
        toggle->OnValueChanged().AddListener([this](bool) { OnToggleChanged(); });
    }
}

// Choosing another toggle can raise two events, one for the toggle going off and one for that
// going on, so the bool is ignored and the group is scanned. Going from 0 to 2, the scan that
// finds 2 on stores it and calls callback(2); a later scan finds 2 already current and stays
// silent.
void UIRadioButtonsWidget::OnToggleChanged() {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        engine::Toggle* toggle = toggles[i].Get();
        if (toggle != nullptr && toggle->IsOn() && static_cast<int>(i) != currentSelected) {
            currentSelected = static_cast<int>(i);
            if (callback) {
                callback(currentSelected);
            }
        }
    }
}

void UIRadioButtonsWidget::ListRefs(engine::RefVisitor& refs) {
    refs(toggleGroup);
    refs(toggleTemplate);
    refs(groupLabel);
    // The copies made by Init are listed as well as the layout's own references.
    refs(toggles);
}

}  // namespace UaUtilities
