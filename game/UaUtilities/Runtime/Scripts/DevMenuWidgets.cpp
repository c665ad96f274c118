/*
 * Builds the ordered list of widget descriptions for a developer menu and routes what the user
 * does back to content code. BaseDevContent's Add methods each fill one description and append it
 * to a shared list; views are later attached with SetInstantiatedWidget, which also gives their
 * texts the outline from DevMenuSettings. Typed inputs receive edits as text, parse them in
 * DefaultChangeValue and call the int or float callback only when the whole text is a number.
 * Outline, opacity and debug button events live in one function-local static, so contents
 * subscribe on construction and must unsubscribe on destruction.
 */
#include "game/UaUtilities/Runtime/Scripts/DevMenuWidgets.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"

namespace UaUtilities {

namespace {

struct Events {
    engine::Event<> outlineColorChanged;
    engine::Event<bool> debugButtonVisibility;
    engine::Event<float> menuOpacity;
};

// Created on first use, so the events exist whichever caller comes first. The callback given to
// the Entry calls StaticEvents() again, so it must not run while these statics are still being
// initialised: re-entering at that point is undefined behaviour.
Events& StaticEvents() {
    static Events events;
    static const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] {
        StaticEvents().outlineColorChanged.Clear();
        StaticEvents().debugButtonVisibility.Clear();
        StaticEvents().menuOpacity.Clear();
    });
    return events;
}

// The edits of an input without a callback of its own, to its kind's DefaultChangeValue (held
// weakly: a view may outlive the description).
std::function<void(const std::string&)> ForwardToDefault(const std::shared_ptr<InputWidget>& widget) {
    // The result is stored in the widget's own SetValue, so a strong pointer here would make the
    // widget own itself and never be freed. The virtual call picks the int or float parser by the
    // widget's real type; once the widget is gone, edits are dropped.
    return [weak = std::weak_ptr<InputWidget>(widget)](const std::string& text) {
        if (auto alive = weak.lock()) {
            alive->DefaultChangeValue(text);
        }
    };
}

}  // namespace

// --- Settings -------------------------------------------------------------------------------------

engine::Event<>& DevMenuSettings::OnOutlineColorChanged() {
    return StaticEvents().outlineColorChanged;
}

void DevMenuSettings::RegisterSettings() {
    // The check makes repeated calls harmless: only the first one registers the type.
    if (!engine::SettingsRegistry::IsRegistered<DevMenuSettings>()) {
        engine::SettingsRegistry::Register<DevMenuSettings>("DevMenuSettings");
    }
}

void DevMenuSettings::ReadFields(engine::ContentReader& reader) {
    reader.Field("outlineColor", outlineColor);
    reader.Field("outlineDistance", outlineDistance);
}

// --- Descriptions ---------------------------------------------------------------------------------

void Widget::SetInstantiatedWidget(engine::GameObject* view) {
    // The outline is applied at once because a change event raised before this view was attached
    // could not reach it. A null view is accepted and just leaves the description without one.
    instantiatedWidget = view;
    UpdateOutlineColor();
}

void Widget::UpdateOutlineColor() {
    engine::GameObject* view = instantiatedWidget.Get();
    // A description can be asked to update before its view is attached, since the change handler
    // walks the whole list.
    if (view == nullptr) {
        return;
    }
    const auto& settings = *DevMenuSettings::Instance();
    for (auto* text : view->GetComponentsInChildren<engine::Text>(true)) {
        // Texts without an Outline on their own object are left as they are; none is added.
        if (auto* outline = text->GetComponent<engine::Outline>()) {
            outline->SetEffectColor(settings.outlineColor);
            outline->SetEffectDistance(settings.outlineDistance);
        }
    }
}

// A plain input has no typed callback to pass the text to, so edits end here when no SetValue was
// given.
void InputWidget::DefaultChangeValue(const std::string&) {}

void InputIntWidget::DefaultChangeValue(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to succeed and also use up the whole text: "12" gives 12, while "12a" stops at
    // the "a" and is ignored. A leading space or plus sign and numbers outside the range of int
    // are rejected too, leaving the last accepted value in force.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && IntSetValue) {
        IntSetValue(value);
    }
}

void InputFloatWidget::DefaultChangeValue(const std::string& text) {
    // For empty text strtof stops at the start, which is also the end, so the check below would
    // take it for a valid 0.
    if (text.empty()) {
        return;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be used up: "1.5x" is ignored. Unlike the int version, strtof skips
    // leading spaces and takes a plus sign or an exponent, so "1e3" gives 1000.
    if (end == text.c_str() + text.size() && FloatSetValue) {
        FloatSetValue(value);
    }
}

// --- Builder --------------------------------------------------------------------------------------

BaseDevContent::BaseDevContent() {
    // Added in the base constructor so that it precedes whatever derived classes add.
    // ChangeMenuOpacity is virtual and runs when the slider reports a value, so an override takes
    // effect.
    AddSlider(OpacityLabel, 0.0f, 0.0f, 1.0f, [this](float value) { ChangeMenuOpacity(value); });
    // Both handlers are kept as members because the destructor needs the same delegates to
    // unsubscribe. They capture this, which is one reason the class must not be copied.
    enableHandler =
        engine::Delegate<void(bool)>([this](bool showing) { DevCanvas_OnDevContentEnable(showing); });
    outlineHandler = engine::Delegate<void()>([this] { DevMenuSettings_OnOutlineColorChanged(); });
    DevCanvas::OnDevContentEnable() += enableHandler;
    DevMenuSettings::OnOutlineColorChanged() += outlineHandler;
}

BaseDevContent::~BaseDevContent() {
    // The events are reached through static accessors and do not belong to this object; a handler
    // left behind would call into a destroyed content.
    DevCanvas::OnDevContentEnable() -= enableHandler;
    DevMenuSettings::OnOutlineColorChanged() -= outlineHandler;
}

engine::Event<bool>& BaseDevContent::OnChangeDebugButtonVisibility() {
    return StaticEvents().debugButtonVisibility;
}

engine::Event<float>& BaseDevContent::OnChangeMenuOpacity() {
    return StaticEvents().menuOpacity;
}

// Reaches every description in the list; those without a view return early from
// UpdateOutlineColor.
void BaseDevContent::DevMenuSettings_OnOutlineColorChanged() {
    for (const auto& widget : widgets) {
        widget->UpdateOutlineColor();
    }
}

// Passes the slider's value, 0 to 1, to the shared event, so listeners need no pointer to this
// content.
void BaseDevContent::ChangeMenuOpacity(float value) {
    OnChangeMenuOpacity().Invoke(value);
}

// Does nothing by default; a derived content overrides it to react to the menu being shown or
// hidden.
void BaseDevContent::DevCanvas_OnDevContentEnable(bool) {}

// Every Add method ends here, so call order is list order, and the newest description is at the
// back, which WithoutDefault relies on.
BaseDevContent& BaseDevContent::Add(std::shared_ptr<Widget> widget) {
    widgets.push_back(std::move(widget));
    return *this;
}

BaseDevContent& BaseDevContent::AddButtonWidget(const std::string& label, const std::string& text,
                                                std::function<void()> onClick) {
    auto widget = std::make_shared<ButtonWidget>();
    widget->Label = label;
    widget->Text = text;
    widget->OnClick = std::move(onClick);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddColorWidget(const std::string& label, const engine::Color& currentColor,
                                               std::function<void(const engine::Color&)> onChange) {
    auto widget = std::make_shared<ColorWidget>();
    widget->Label = label;
    widget->CurrentColor = currentColor;
    widget->OnChange = std::move(onChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddDropdownWidget(const std::string& label,
                                                  const std::vector<std::string>& options,
                                                  std::function<void(int)> onChange, int selected,
                                                  const std::string& widgetName) {
    // The name can only be given through the constructor, as instanceName is protected. Pass one
    // when the view has to be found later with GetWidget.
    auto widget = std::make_shared<DropdownWidget>(widgetName);
    widget->Label = label;
    widget->Options = options;
    widget->OnChange = std::move(onChange);
    widget->SelectedIndex = selected;
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddRadiobuttonsWidget(const std::string& label,
                                                      const std::vector<std::string>& options,
                                                      std::function<void(int)> onChange, int selected) {
    auto widget = std::make_shared<RadioButtonsWidget>();
    widget->Label = label;
    widget->Options = options;
    widget->OnChange = std::move(onChange);
    widget->SelectedIndex = selected;
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddColorSchemeWidget(
    std::function<void(const engine::Color&, int)> onChange) {
    // The label comes from the widget's constructor. onChange defaults to an empty function, so
    // whoever calls it must test it first.
    auto widget = std::make_shared<ColorSchemeWidget>();
    widget->OnChange = std::move(onChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddStaticCameraPresetsWidget() {
    return Add(std::make_shared<StaticCameraPresetWidget>());
}

BaseDevContent& BaseDevContent::AddInputWidget(const std::string& label,
                                               std::function<void(const std::string&)> setValue) {
    return AddInputWidget(label, "", std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputWidget(const std::string& label, const std::string& defaultValue,
                                               std::function<void(const std::string&)> setValue) {
    auto widget = std::make_shared<InputWidget>();
    widget->Label = label;
    widget->defaultValue = defaultValue;
    // SetValue is filled in either case, so a view can call it without a test.
    widget->SetValue = setValue ? std::move(setValue) : ForwardToDefault(widget);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(const std::string& label,
                                                  std::function<void(int)> setValue) {
    // The 0 only selects the overload that builds the widget; its text "0" is then cleared so the
    // field starts blank.
    AddInputIntWidget(label, 0, std::move(setValue));
    return WithoutDefault();
}

BaseDevContent& BaseDevContent::AddInputIntWidget(const std::string& label, int defaultValue,
                                                  std::function<void(int)> setValue) {
    auto widget = std::make_shared<InputIntWidget>();
    widget->Label = label;
    widget->defaultValue = std::to_string(defaultValue);
    widget->IntSetValue = std::move(setValue);
    // An edit "12" goes through SetValue and the forwarder to InputIntWidget::DefaultChangeValue,
    // which calls IntSetValue(12).
    widget->SetValue = ForwardToDefault(widget);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(const std::string& label,
                                                    std::function<void(float)> setValue) {
    AddInputFloatWidget(label, 0.0f, std::move(setValue));
    return WithoutDefault();
}

BaseDevContent& BaseDevContent::WithoutDefault() {
    // Must directly follow the Add it corrects, as it changes the last description. back() is
    // valid because the constructor already added the slider; a last widget that is not an input
    // is left alone.
    if (auto* input = dynamic_cast<InputWidget*>(widgets.back().get())) {
        input->defaultValue.clear();
    }
    return *this;
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(const std::string& label, float defaultValue,
                                                    std::function<void(float)> setValue) {
    auto widget = std::make_shared<InputFloatWidget>();
    widget->Label = label;
    // to_string writes six decimals, so 2.5 becomes "2.500000" and anything that rounds to zero
    // there is shown as 0.
    std::string shown = std::to_string(defaultValue);
    // The number as written: no trailing zeros after the decimal point.
    if (shown.find('.') != std::string::npos) {
        // "2.500000" becomes "2.5". The point itself is not a zero, so the search always finds a
        // character, and zeros before the point stay: "100.000000" becomes "100.".
        shown.erase(shown.find_last_not_of('0') + 1);
        // Whole numbers are left with a bare point: "3." becomes "3".
        if (shown.back() == '.') {
            shown.pop_back();
        }
    }
    widget->defaultValue = shown;
    widget->FloatSetValue = std::move(setValue);
    widget->SetValue = ForwardToDefault(widget);
    return Add(std::move(widget));
}

// The three overloads differ only in the callback and fill one of the widget's three callback
// fields, leaving the other two empty. The callback's parameters choose the overload; a bare
// nullptr fits all three and does not compile.
BaseDevContent& BaseDevContent::AddSwitchWidget(const std::string& label,
                                                const std::vector<std::string>& items, int currentIndex,
                                                std::function<void(const std::string&)> onValueChange) {
    auto widget = std::make_shared<SwitchWidget>();
    widget->Label = label;
    widget->Items = items;
    widget->CurrentIndex = currentIndex;
    widget->OnValueChange = std::move(onValueChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(const std::string& label,
                                                const std::vector<std::string>& items, int currentIndex,
                                                std::function<void(int)> onIndexChange) {
    auto widget = std::make_shared<SwitchWidget>();
    widget->Label = label;
    widget->Items = items;
    widget->CurrentIndex = currentIndex;
    widget->OnIndexChange = std::move(onIndexChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(const std::string& label,
                                                const std::vector<std::string>& items, int currentIndex,
                                                std::function<void(int, const std::string&)> onChange) {
    auto widget = std::make_shared<SwitchWidget>();
    widget->Label = label;
    widget->Items = items;
    widget->CurrentIndex = currentIndex;
    widget->OnChange = std::move(onChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddTumblerWidget(const std::string& label, bool isOn,
                                                 std::function<void(bool)> onChange) {
    auto widget = std::make_shared<TumblerWidget>();
    widget->Label = label;
    widget->IsOn = isOn;
    widget->OnChange = std::move(onChange);
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSeparator(const std::string& label) {
    auto widget = std::make_shared<SeparatorWidget>();
    widget->Label = label;
    return Add(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSlider(const std::string& label, float value, float minValue,
                                          float maxValue, std::function<void(float)> onChange) {
    auto widget = std::make_shared<SliderWidget>();
    widget->Label = label;
    widget->Value = value;
    widget->MinValue = minValue;
    widget->MaxValue = maxValue;
    widget->OnChange = std::move(onChange);
    return Add(std::move(widget));
}

OptionalDevContent::OptionalDevContent(const std::vector<std::string>& backgrounds, int currentIndex,
                                       const engine::Color& currentColor) {
    // The callbacks reach pure virtual methods, so they may run only after the derived object is
    // complete; here they are merely stored.
    AddButtonWidget("Unlock all", "UNLOCK", [this] { OnUnlockAll(); });
    AddTumblerWidget("UI/UX", true, [this](bool on) { OnChangeUIUX(on); });
    AddSwitchWidget("Background", backgrounds, currentIndex,
                    std::function<void(const std::string&)>(
                        [this](const std::string& name) { OnChangeBackground(name); }));
    AddColorWidget("BackgroundColor", currentColor,
                   [this](const engine::Color& color) { OnChangeBackgroundColor(color); });
    AddSeparator("Game settings");
}

}  // namespace UaUtilities
