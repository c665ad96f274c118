/*
 * Implements the widget models: setting values, showing them, and turning them into JSON and back.
 * A setter stores its value and, if widgetInstance holds a view of the matching kind, pushes the
 * value there; value setters compare old and new first and also hand over the change callback.
 * ToJson extends the base object with the kind's own members, and ApplyMember takes one saved
 * member at a time, using the same setters and passing names it does not know to the base class.
 * The helpers in between compare, format and range-check the values.
 */
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/ui/Outline.h"
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

using Modules::Cairnet::Serialization::ColorConverter;

// --- Base ---------------------------------------------------------------------------------------

void WidgetModel::SetLabel(const std::string& value) {
    label = value;
    // OwnView gives null while no matching view exists. The label is stored either way, so a later
    // view can still pick it up.
    if (WidgetView* view = OwnView()) {
        view->ShowLabel(label);
    }
}

// Returns an object, which lets the derived versions call this first and then add their own keys.
engine::Json WidgetModel::ToJson() const {
    engine::Json json = engine::Json::object();
    json["Label"] = label;
    return json;
}

// End of the chain for every kind: a name that neither the derived class nor this one knows is
// ignored without an error, so extra members in saved data do no harm.
void WidgetModel::ApplyMember(const std::string& name, const engine::Json& value) {
    if (name == "Label") {
        SetLabel(value.get<std::string>());
    }
}

void WidgetView::SetOutline(const engine::Color& color, const engine::Vector2& distance) {
    if (!label) {
        return;
    }
    // The outline is optional and sits on the label's own object; without one the call has no
    // effect.
    if (auto* outline = label->GetGameObject().GetComponent<engine::Outline>()) {
        outline->SetEffectColor(color);
        outline->SetEffectDistance(distance);
    }
}

void WidgetView::ShowLabel(const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void WidgetView::ListRefs(engine::RefVisitor& refs) {
    Behaviour::ListRefs(refs);
    refs(label);
}

// Compares the squared distance with 1e-10, which means a distance below 0.00001, without taking a
// root. A difference of 0.001 squares to 0.000001 and counts as a change. A NaN component makes
// the result false, even against the same vector.
bool SameVector(const engine::Vector2& a, const engine::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool SameVector(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

// Alpha counts like the other channels, so a change of transparency alone is a change. One step of
// an 8-bit channel, about 0.0039, squares to about 0.000015 and is well above the limit.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool ApproximatelyEqual(float a, float b) {
    // The tolerance is a millionth of the larger magnitude: near 1000 it is about 0.001. The tiny
    // floor matters when both values are zero, because the comparison below is strict and 0 < 0
    // would call them different.
    const float limit = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                 std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < limit;
}

std::string NumberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars adds no terminating zero, so the string has to be cut at the returned end pointer.
    // The buffer is larger than the longest shortest-form float.
    return std::string(buffer, result.ptr);
}

// The key names must match those that ReadVector2 looks up.
engine::Json VectorJson(const engine::Vector2& value) {
    engine::Json json = engine::Json::object();
    json["x"] = value.x;
    json["y"] = value.y;
    return json;
}

engine::Json VectorJson(const engine::Vector3& value) {
    engine::Json json = engine::Json::object();
    json["x"] = value.x;
    json["y"] = value.y;
    json["z"] = value.z;
    return json;
}

// Accepts any JSON number, also one stored with a fraction, and cuts it towards zero: 2.7 gives 2
// and -2.7 gives -2.
int ReadSavedInt(const engine::Json& json) {
    if (!json.is_number()) {
        return json.get<int>();  // throws the type error
    }
    const double number = json.get<double>();
    // Checked before the cast because converting an out-of-range double to int is undefined. The
    // negated form also rejects NaN, for which both comparisons are false. Both int limits are
    // exact in a double.
    if (!(number >= static_cast<double>(std::numeric_limits<int>::min()) &&
          number <= static_cast<double>(std::numeric_limits<int>::max()))) {
        throw engine::ArgumentOutOfRangeException("Value",
                                                  "The saved number " + json.dump() + " is not an int");
    }
    return static_cast<int>(number);
}

float ReadSavedFloat(const engine::Json& json) {
    if (!json.is_number()) {
        return json.get<float>();  // throws the type error
    }
    const double number = json.get<double>();
    // Numbers such as 1e39 fit a double but not a float, and are refused here instead of being
    // converted. Infinity and NaN fail the same test.
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        throw engine::ArgumentOutOfRangeException("Value",
                                                  "The saved number " + json.dump() + " is not a float");
    }
    // Rounds to float precision, so a float that was saved as a wider double comes back unchanged.
    return static_cast<float>(number);
}

// Both keys are required, since at() throws when one is missing; additional keys are not looked
// at.
engine::Vector2 ReadVector2(const engine::Json& json) {
    return {ReadSavedFloat(json.at("x")), ReadSavedFloat(json.at("y"))};
}

engine::Vector3 ReadVector3(const engine::Json& json) {
    return {ReadSavedFloat(json.at("x")), ReadSavedFloat(json.at("y")), ReadSavedFloat(json.at("z"))};
}

namespace {

// A dynamic_cast of a null pointer yields null, so one null check at the caller covers both a
// missing view and a view of another kind.
template <class V>
V* ViewOf(const engine::Ref<WidgetView>& view) {
    return dynamic_cast<V*>(view.Get());
}

}  // namespace

// --- Buttons and separators --------------------------------------------------------------------

WidgetView* ButtonModel::OwnView() const {
    return ViewOf<ButtonView>(widgetInstance);
}

// Has no equality check and raises no callback: the caption is display data, not a user value.
void ButtonModel::SetButton(const std::string& value) {
    button = value;
    if (auto* view = ViewOf<ButtonView>(widgetInstance)) {
        view->ShowCaption(button);
    }
}

void ButtonModel::SetInteractable(bool value) {
    interactable = value;
    if (auto* view = ViewOf<ButtonView>(widgetInstance)) {
        view->ShowInteractable(value);
    }
}

WidgetView* DoubleButtonModel::OwnView() const {
    return ViewOf<DoubleButtonView>(widgetInstance);
}

void DoubleButtonModel::SetMainButton(const std::string& value) {
    mainButton = value;
    if (auto* view = ViewOf<DoubleButtonView>(widgetInstance)) {
        view->ShowMain(mainButton);
    }
}

void DoubleButtonModel::SetSecondaryButton(const std::string& value) {
    secondaryButton = value;
    if (auto* view = ViewOf<DoubleButtonView>(widgetInstance)) {
        view->ShowSecondary(secondaryButton);
    }
}

WidgetView* SeparatorModel::OwnView() const {
    return ViewOf<SeparatorView>(widgetInstance);
}

// --- Dropdown ---------------------------------------------------------------------------------

WidgetView* DropdownModel::OwnView() const {
    return ViewOf<DropdownView>(widgetInstance);
}

// Takes the list by value so that a caller can move it in. The selected index is not adjusted:
// with value 4, a new list of two options leaves value at 4.
void DropdownModel::SetOptions(std::vector<std::string> items) {
    options = std::move(items);
    if (auto* view = ViewOf<DropdownView>(widgetInstance)) {
        view->ShowOptions(options);
    }
}

void DropdownModel::SetValue(int index) {
    // Setting the current index again does nothing. This also ends the loop when a control reports
    // back an index that the model has just shown.
    if (index == value) {
        return;
    }
    // Stored before anything is shown or reported, so callbacks that read the model see the new
    // index.
    value = index;
    auto* view = ViewOf<DropdownView>(widgetInstance);
    // Without a view the change is silent: the value is kept, but no callback runs.
    if (view == nullptr) {
        return;
    }
    view->ShowValue(index);
    // An index with no option, such as -1, or 3 in a list of three, is stored and shown but not
    // reported, because there is no text to pass on.
    if (index < 0 || index >= static_cast<int>(options.size())) {
        return;
    }
    // A copy, not a reference: a callback may call SetOptions and replace the list while the later
    // callbacks still need this text.
    const std::string text = options[static_cast<std::size_t>(index)];
    if (onIndexChange) {
        onIndexChange(index);
    }
    if (onValueChange) {
        onValueChange(text);
    }
    if (onChange) {
        onChange(index, text);
    }
    RaiseValueChanged();
}

engine::Json DropdownModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void DropdownModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        // Loading goes through the ordinary setter, so with a view attached a restored value
        // raises the same callbacks as an edit.
        SetValue(ReadSavedInt(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Inputs -----------------------------------------------------------------------------------

WidgetView* InputModel::OwnView() const {
    return ViewOf<InputView>(widgetInstance);
}

void InputModel::SetValue(const std::string& text) {
    // ChangeValue receives the field to change, the new value, whether the two are equal, how to
    // show it, and the callback. The other kinds with a single callback follow this pattern and
    // differ only in comparison and display.
    ChangeValue<InputView>(
        value, text, text == value, [](InputView& view, const std::string& shown) { view.ShowText(shown); },
        onChange);
}

void InputModel::SetPlaceholder(const std::string& text) {
    placeholder = text;
    if (auto* view = ViewOf<InputView>(widgetInstance)) {
        view->ShowPlaceholder(placeholder);
    }
}

engine::Json InputModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void InputModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(json.get<std::string>());
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// Text, integer and float models all look for an InputView, so the type of the view alone does not
// tell which model it belongs to.
WidgetView* IntInputModel::OwnView() const {
    return ViewOf<InputView>(widgetInstance);
}

void IntInputModel::SetValue(int number) {
    ChangeValue<InputView>(
        value, number, number == value,
        [](InputView& view, int shown) { view.ShowText(std::to_string(shown)); }, onChange);
}

void IntInputModel::SetPlaceholder(const std::string& text) {
    placeholder = text;
    if (auto* view = ViewOf<InputView>(widgetInstance)) {
        view->ShowPlaceholder(placeholder);
    }
}

engine::Json IntInputModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void IntInputModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        // A number saved as 3.0 is accepted and becomes 3; a string such as "3" raises the type
        // error.
        SetValue(ReadSavedInt(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

WidgetView* FloatInputModel::OwnView() const {
    return ViewOf<InputView>(widgetInstance);
}

void FloatInputModel::SetValue(float number) {
    // The comparison is exact, so even the smallest change counts. NumberText fits this: parsing
    // the shown text again gives an equal float, which is then no change.
    ChangeValue<InputView>(
        value, number, number == value,
        [](InputView& view, float shown) { view.ShowText(NumberText(shown)); }, onChange);
}

void FloatInputModel::SetPlaceholder(const std::string& text) {
    placeholder = text;
    if (auto* view = ViewOf<InputView>(widgetInstance)) {
        view->ShowPlaceholder(placeholder);
    }
}

engine::Json FloatInputModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void FloatInputModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(ReadSavedFloat(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Radio --------------------------------------------------------------------------------------

WidgetView* RadioModel::OwnView() const {
    return ViewOf<RadioView>(widgetInstance);
}

// As in the dropdown, the selected index stays as it is when the list changes, so a caller that
// shortens the list has to set a fitting value itself.
void RadioModel::SetOptions(std::vector<std::string> items) {
    options = std::move(items);
    if (auto* view = ViewOf<RadioView>(widgetInstance)) {
        view->ShowOptions(options);
    }
}

void RadioModel::SetValue(int index) {
    ChangeValue<RadioView>(
        value, index, index == value, [](RadioView& view, int shown) { view.ShowValue(shown); }, onChange);
}

engine::Json RadioModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void RadioModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(ReadSavedInt(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Slider ---------------------------------------------------------------------------------------

WidgetView* SliderModel::OwnView() const {
    return ViewOf<SliderView>(widgetInstance);
}

void SliderModel::SetMin(float value_) {
    min = value_;
    if (auto* view = ViewOf<SliderView>(widgetInstance)) {
        // The view gets the full range each time, because it takes the three settings in one call.
        // The stored value is not clamped to the new limits here.
        view->ShowRange(min, max, wholeNumbers);
    }
}

void SliderModel::SetMax(float value_) {
    max = value_;
    if (auto* view = ViewOf<SliderView>(widgetInstance)) {
        view->ShowRange(min, max, wholeNumbers);
    }
}

void SliderModel::SetWholeNumbers(bool value_) {
    wholeNumbers = value_;
    if (auto* view = ViewOf<SliderView>(widgetInstance)) {
        view->ShowRange(min, max, wholeNumbers);
    }
}

// Limits are not applied in this setter, so a number outside min and max is passed on as it is.
void SliderModel::SetValue(float number) {
    ChangeValue<SliderView>(
        value, number, number == value, [](SliderView& view, float shown) { view.ShowValue(shown); },
        onChange);
}

engine::Json SliderModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Min"] = min;
    json["Max"] = max;
    json["Value"] = value;
    json["WholeNumbers"] = wholeNumbers;
    return json;
}

// Each member takes effect at once. With a view attached, the order of the calls therefore decides
// which range the slider has when the value arrives.
void SliderModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Min") {
        SetMin(ReadSavedFloat(json));
    } else if (name == "Max") {
        SetMax(ReadSavedFloat(json));
    } else if (name == "Value") {
        SetValue(ReadSavedFloat(json));
    } else if (name == "WholeNumbers") {
        SetWholeNumbers(json.get<bool>());
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Switch ----------------------------------------------------------------------------------------

WidgetView* SwitchModel::OwnView() const {
    return ViewOf<SwitchView>(widgetInstance);
}

// Steps past either end wrap around, so a caller can simply pass value - 1 or value + 1. With four
// options, 4 becomes 0 and -1 becomes 3. This is no modulo: 7 also becomes 0, and -5 also becomes
// 3.
void SwitchModel::SetValue(int index) {
    const int count = static_cast<int>(options.size());
    // With no options there is nothing to wrap against, so the index is stored unchanged and
    // nothing is shown or reported. A value may thus be set before the options exist.
    if (count == 0) {
        value = index;
        return;
    }
    if (index < 0) {
        index = count - 1;
    } else if (index >= count) {
        index = 0;
    }
    // Compared after wrapping: with a single option, a step in either direction lands on 0 again
    // and raises nothing.
    if (index == value) {
        return;
    }
    value = index;
    if (auto* view = ViewOf<SwitchView>(widgetInstance)) {
        // The wrapped index is within the list here. The text is copied so that it outlives a
        // callback that replaces the options.
        const std::string text = options[static_cast<std::size_t>(index)];
        view->ShowItem(text);
        if (onIndexChange) {
            onIndexChange(index);
        }
        if (onValueChange) {
            onValueChange(text);
        }
        if (onChange) {
            onChange(index, text);
        }
        RaiseValueChanged();
    }
}

engine::Json SwitchModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void SwitchModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        // The saved index is wrapped against the options present at this moment. ToJson does not
        // save the options, so they have to be filled in separately.
        SetValue(ReadSavedInt(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Tumbler -------------------------------------------------------------------------------------

WidgetView* TumblerModel::OwnView() const {
    return ViewOf<TumblerView>(widgetInstance);
}

void TumblerModel::SetValue(bool on) {
    ChangeValue<TumblerView>(
        value, on, on == value, [](TumblerView& view, bool shown) { view.ShowState(shown); }, onChange);
}

engine::Json TumblerModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = value;
    return json;
}

void TumblerModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        // Needs a JSON boolean; a saved 0 or 1 is not converted.
        SetValue(json.get<bool>());
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Vectors ----------------------------------------------------------------------------------------

WidgetView* Vector2Model::OwnView() const {
    return ViewOf<Vector2View>(widgetInstance);
}

void Vector2Model::SetValue(const engine::Vector2& vector) {
    // SameVector makes the comparison tolerant: a move shorter than 0.00001 counts as no change,
    // unlike the exact test for single floats.
    ChangeValue<Vector2View>(
        value, vector, SameVector(vector, value),
        [](Vector2View& view, const engine::Vector2& shown) { view.ShowValue(shown); }, onChange);
}

engine::Json Vector2Model::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = VectorJson(value);
    // The default is saved next to the value, so a reset after loading can return to the saved
    // default.
    json["DefaultValue"] = VectorJson(defaultValue);
    return json;
}

void Vector2Model::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(ReadVector2(json));
    } else if (name == "DefaultValue") {
        SetDefaultValue(ReadVector2(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

WidgetView* Vector3Model::OwnView() const {
    return ViewOf<Vector3View>(widgetInstance);
}

void Vector3Model::SetValue(const engine::Vector3& vector) {
    // The tolerance covers the combined distance of all three components, not each one on its own.
    ChangeValue<Vector3View>(
        value, vector, SameVector(vector, value),
        [](Vector3View& view, const engine::Vector3& shown) { view.ShowValue(shown); }, onChange);
}

engine::Json Vector3Model::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = VectorJson(value);
    json["DefaultValue"] = VectorJson(defaultValue);
    return json;
}

void Vector3Model::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(ReadVector3(json));
    } else if (name == "DefaultValue") {
        SetDefaultValue(ReadVector3(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Colour ---------------------------------------------------------------------------------------

WidgetView* ColorModel::OwnView() const {
    return ViewOf<ColorView>(widgetInstance);
}

void ColorModel::SetValue(const engine::Color& color) {
    // Equality includes alpha and has a small tolerance, so rounding noise from colour conversions
    // does not count as an edit.
    ChangeValue<ColorView>(
        value, color, SameColor(color, value),
        [](ColorView& view, const engine::Color& shown) { view.ShowColor(shown); }, onChange);
}

// Folding is display state: it raises no callback, and ToJson leaves it out, so it is not restored
// with the colour.
void ColorModel::SetIsCollapsed(bool value_) {
    isCollapsed = value_;
    if (auto* view = ViewOf<ColorView>(widgetInstance)) {
        // Negated because the view asks whether the editor is shown, not whether it is folded.
        view->SetEditorState(!isCollapsed);
    }
}

engine::Json ColorModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["Value"] = ColorConverter::WriteJson(value);
    json["DefaultColor"] = ColorConverter::WriteJson(defaultColor);
    return json;
}

void ColorModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "Value") {
        SetValue(ColorConverter::ReadColor(json));
    } else if (name == "DefaultColor") {
        SetDefaultColor(ColorConverter::ReadColor(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

// --- Group --------------------------------------------------------------------------------------

WidgetView* WidgetGroupModel::OwnView() const {
    return ViewOf<WidgetGroupView>(widgetInstance);
}

// There is no equality check, so setting the same state again still calls onChange when a view
// exists. A handler must not call this setter unconditionally, or it would re-enter itself without
// end.
void WidgetGroupModel::SetIsCollapsed(bool value) {
    isCollapsed = value;
    if (auto* view = ViewOf<WidgetGroupView>(widgetInstance)) {
        view->ShowCollapsed(isCollapsed);
        if (onChange) {
            onChange(isCollapsed);
        }
    }
}

// Works only once the group has its own view, since the new widget needs the container as parent.
// The result is true only if AddWidget returned something, and the group itself keeps no record of
// the added model.
bool WidgetGroupModel::AddToGroup(const std::shared_ptr<WidgetModel>& model) {
    auto* view = ViewOf<WidgetGroupView>(widgetInstance);
    // The null test has to come first, because the container is read through the view.
    if (view == nullptr || !view->container) {
        return false;
    }
    return DevContent::Instance().AddWidget(model, view->container->GetTransform()) != nullptr;
}

}  // namespace UaMenu
