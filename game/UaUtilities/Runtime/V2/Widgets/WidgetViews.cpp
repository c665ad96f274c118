/*
 * Connects the controls of each widget template with the model behind them. Init casts the model
 * to the view's kind, shows its current values and then attaches listeners that pass user input to
 * the model's setters; the Show methods carry values back to the controls. Most of these use the
 * silent setters, and several listeners compare with the model first, so a shown value does not
 * return as a new edit. Init adds listeners without removing earlier ones, so it should run once
 * per view. Controls are optional references and are checked before use.
 */
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace UaMenu {

namespace {

// Gives an empty pointer for a model of another kind, which is how each Init recognises a model it
// has to ignore.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<WidgetModel>& model) {
    return std::dynamic_pointer_cast<T>(model);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// The whole text as a number of the type; false when it is not one.
template <class T>
bool Parse(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts neither leading spaces nor a plus sign, so both are stepped over first: "
    // +5" reads as 5.
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    if (begin < end && *begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, out);
    // The number must reach the end of the text, so "12px" and "1,5" are refused, as is a number
    // too large for the type.
    return result.ec == std::errc() && result.ptr == end && begin != end;
}

}  // namespace

// --- Buttons ----------------------------------------------------------------------------------

void ButtonView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<ButtonModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowCaption(model->Button());
    ShowInteractable(model->Interactable());
    if (button) {
        // The listener looks up onClick at the moment of the click, so a callback assigned after
        // Init is still called and an empty one is skipped.
        std::weak_ptr<ButtonModel> weak = model;
        button->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock(); m && m->onClick) {
                m->onClick();
            }
        }));
    }
}

void ButtonView::ShowCaption(const std::string& text) {
    SetText(caption, text);
}

void ButtonView::ShowInteractable(bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}

void ButtonView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(button);
    refs(caption);
}

void DoubleButtonView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<DoubleButtonModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowMain(model->MainButton());
    ShowSecondary(model->SecondaryButton());
    // Both listeners share this weak reference, but each checks its own callback, so one button
    // works without the other having a handler.
    std::weak_ptr<DoubleButtonModel> weak = model;
    if (mainButton) {
        mainButton->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock(); m && m->onMainButtonClick) {
                m->onMainButtonClick();
            }
        }));
    }
    if (secondaryButton) {
        secondaryButton->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock(); m && m->onSecondaryButtonClick) {
                m->onSecondaryButtonClick();
            }
        }));
    }
}

void DoubleButtonView::ShowMain(const std::string& text) {
    SetText(mainCaption, text);
}

void DoubleButtonView::ShowSecondary(const std::string& text) {
    SetText(secondaryCaption, text);
}

void DoubleButtonView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(mainButton);
    refs(mainCaption);
    refs(secondaryButton);
    refs(secondaryCaption);
}

void SeparatorView::Init(const std::shared_ptr<WidgetModel>& model) {
    if (auto typed = As<SeparatorModel>(model)) {
        ShowLabel(typed->Label());
    }
}

// --- Dropdown ---------------------------------------------------------------------------------

void DropdownView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<DropdownModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    // The options go in before the value, so that the index is shown against the complete list.
    ShowOptions(model->Options());
    ShowValue(model->Value());
    if (dropdown) {
        std::weak_ptr<DropdownModel> weak = model;
        dropdown->OnValueChanged().AddListener(engine::Delegate<void(int)>([weak](int index) {
            // An index the model already holds is not set again, which keeps a repeated selection
            // from being announced.
            if (auto m = weak.lock(); m && m->Value() != index) {
                m->SetValue(index);
            }
        }));
    }
}

void DropdownView::ShowOptions(const std::vector<std::string>& options) {
    if (!dropdown) {
        return;
    }
    // Clearing the list may lose the selection, so the index is kept aside and put back. It is
    // restored silently, because replacing the options is not a choice made by the user.
    const int current = dropdown->Value();
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(current);
    dropdown->RefreshShownValue();
}

void DropdownView::ShowValue(int index) {
    if (dropdown) {
        dropdown->SetValueWithoutNotify(index);
        dropdown->RefreshShownValue();
    }
}

void DropdownView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(dropdown);
}

// --- Input ------------------------------------------------------------------------------------

void InputView::Init(const std::shared_ptr<WidgetModel>& model) {
    // One view serves text, whole-number and decimal models. The first cast that fits decides
    // which model pointer is filled, and OnEndEdit later branches on that pointer.
    if (auto text = As<InputModel>(model)) {
        textModel = text;
        ShowLabel(text->Label());
        if (input) {
            input->SetContentType(engine::InputField::ContentType::Standard);
        }
        ShowText(text->Value());
        ShowPlaceholder(text->Placeholder());
    } else if (auto whole = As<IntInputModel>(model)) {
        intModel = whole;
        ShowLabel(whole->Label());
        if (input) {
            input->SetContentType(engine::InputField::ContentType::IntegerNumber);
        }
        ShowText(std::to_string(whole->Value()));
        ShowPlaceholder(whole->Placeholder());
    } else if (auto number = As<FloatInputModel>(model)) {
        // This branch leaves the field's content type as the template has it; only the text and
        // whole-number kinds set one.
        floatModel = number;
        ShowLabel(number->Label());
        ShowText(NumberText(number->Value()));
        ShowPlaceholder(number->Placeholder());
    } else {
        // A model of none of the three kinds leaves before the listener is attached.
        return;
    }
    if (input) {
        input->OnEndEdit().AddListener(
            engine::Delegate<void(std::string)>([this](std::string text) { OnEndEdit(text); }));
    }
}

void InputView::OnEndEdit(const std::string& text) {
    if (textModel) {
        if (text != textModel->Value()) {
            textModel->SetValue(text);
        }
    } else if (intModel) {
        int value = 0;
        // Text that is not a whole number, or one beyond the range of int such as 3000000000,
        // leaves the model unchanged.
        if (Parse(text, value) && value != intModel->Value()) {
            intModel->SetValue(value);
        }
    } else if (floatModel) {
        float value = 0.0f;
        // from_chars also reads "inf" and "nan", so finiteness is checked separately. The
        // approximate comparison keeps a retyped number with only a rounding difference from
        // counting as an edit.
        if (Parse(text, value) && std::isfinite(value) && !ApproximatelyEqual(value, floatModel->Value())) {
            floatModel->SetValue(value);
        }
    }
}

void InputView::ShowText(const std::string& text) {
    if (input) {
        // Set silently, so text coming from the model is not reported as typed input.
        input->SetTextWithoutNotify(text);
    }
}

void InputView::ShowPlaceholder(const std::string& text) {
    SetText(placeholder, text);
}

void InputView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(input);
    refs(placeholder);
}

// --- Radio ------------------------------------------------------------------------------------

void RadioView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<RadioModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    // The toggles have to exist before ShowValue can switch one of them on.
    ShowOptions(model->Options());
    ShowValue(model->Value());
}

void RadioView::Listen(engine::Toggle& toggle) {
    // The listener remembers the toggle and not its index; the position is looked up in the list
    // at each change.
    engine::Ref<engine::Toggle> ref(&toggle);
    toggle.OnValueChanged().AddListener(engine::Delegate<void(bool)>([this, ref](bool on) {
        // Choosing another option switches one toggle off and one on; only the one going on
        // selects a value.
        if (!on || !model) {
            return;
        }
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i].Get() == ref.Get() && model->Value() != static_cast<int>(i)) {
                model->SetValue(static_cast<int>(i));
            }
        }
    }));
}

void RadioView::ShowOptions(const std::vector<std::string>& options) {
    // Surplus toggles go from the end, so the remaining ones keep their index: going from five
    // toggles to three options removes index 4, then 3. The scene object is destroyed before its
    // reference is dropped.
    while (toggles.size() > options.size()) {
        if (toggles.back()) {
            engine::Object::Destroy(&toggles.back()->GetGameObject());
        }
        toggles.pop_back();
    }
    // Without a template no toggles can be made, and the list simply stays shorter than the
    // options.
    while (toggles.size() < options.size() && toggleTemplate) {
        engine::GameObject* copy = engine::Object::Instantiate(&toggleTemplate->GetGameObject(),
                                                               toggleTemplate->GetTransform().Parent());
        // The copy is activated explicitly, so the template itself can stay hidden in the scene.
        copy->SetActive(true);
        auto* toggle = copy->GetComponent<engine::Toggle>();
        // Switched off silently before it joins the group and gets its listener, so creating an
        // option never selects it.
        toggle->SetIsOnWithoutNotify(false);
        if (group) {
            toggle->SetGroup(group.Get());
        }
        Listen(*toggle);
        toggles.emplace_back(toggle);
    }
    // After the two loops there are at most as many toggles as options, so this index is within
    // both lists.
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (auto* text = toggles[i] ? toggles[i]->GetComponentInChildren<engine::Text>(true) : nullptr) {
            text->SetText(options[i]);
        }
    }
}

void RadioView::ShowValue(int index) {
    // An index outside the list, such as -1, changes nothing and leaves the current toggle on.
    if (index >= 0 && index < static_cast<int>(toggles.size()) && toggles[static_cast<std::size_t>(index)]) {
        auto& toggle = *toggles[static_cast<std::size_t>(index)];
        toggle.SetIsOnWithoutNotify(true);
        if (group) {
            // The toggle was set silently, so the group has to be told which one is on now.
            group->NotifyToggleOn(&toggle, false);
        }
    }
}

void RadioView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(group);
    refs(toggleTemplate);
    // The toggles created for the options are listed too, along with the references set up in the
    // template.
    for (auto& toggle : toggles) {
        refs(toggle);
    }
}

// --- Slider -----------------------------------------------------------------------------------

void SliderView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<SliderModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    // The range comes before the value because the slider limits what it shows: with an old range
    // of 0 to 1, a value of 5 would be cut to 1.
    ShowRange(model->Min(), model->Max(), model->WholeNumbers());
    ShowValue(model->Value());
    if (slider) {
        std::weak_ptr<SliderModel> weak = model;
        slider->OnValueChanged().AddListener(engine::Delegate<void(float)>([this, weak](float value) {
            // The number follows each movement of the slider, even one too small to count as a
            // change for the model.
            SetText(valueText, NumberText(value));
            if (auto m = weak.lock(); m && !ApproximatelyEqual(value, m->Value())) {
                m->SetValue(value);
            }
        }));
    }
}

void SliderView::ShowValue(float value) {
    if (slider) {
        // Only the display is limited here. With a range of 0 to 10 and a model value of 15, the
        // text reads "10" while this method leaves the model alone.
        slider->SetValueWithoutNotify(value);
        value = slider->Value();  // what the slider's range lets it show
    }
    SetText(valueText, NumberText(value));
}

void SliderView::ShowRange(float min, float max, bool wholeNumbers) {
    if (slider) {
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        slider->SetWholeNumbers(wholeNumbers);
    }
}

void SliderView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(slider);
    refs(valueText);
}

// --- Switch -----------------------------------------------------------------------------------

void SwitchView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<SwitchModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    const auto& options = model->Options();
    const int value = model->Value();
    // A value outside the options, as with an empty list, shows an empty text instead of reading
    // past the end.
    ShowItem(value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)]
                                                                    : std::string());
    std::weak_ptr<SwitchModel> weak = model;
    if (leftButton) {
        leftButton->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock()) {
                // The step is taken from the model's current value. No end of the list is checked
                // here, so from 0 the setter receives -1 and decides what becomes of it.
                m->SetValue(m->Value() - 1);
            }
        }));
    }
    if (rightButton) {
        rightButton->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock()) {
                m->SetValue(m->Value() + 1);
            }
        }));
    }
}

void SwitchView::ShowItem(const std::string& text) {
    SetText(current, text);
}

void SwitchView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(leftButton);
    refs(rightButton);
    refs(current);
}

// --- Tumbler ----------------------------------------------------------------------------------

void TumblerView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<TumblerModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowState(model->Value());
    if (button) {
        std::weak_ptr<TumblerModel> weak = model;
        // The new state is the opposite of the model's value, not of what the indicators show.
        button->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock()) {
                m->SetValue(!m->Value());
            }
        }));
    }
}

void TumblerView::ShowState(bool on) {
    // The two indicators are always given opposite states, and a template may have just one of
    // them.
    if (onIndicator) {
        onIndicator->SetActive(on);
    }
    if (offIndicator) {
        offIndicator->SetActive(!on);
    }
}

void TumblerView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(button);
    refs(onIndicator);
    refs(offIndicator);
}

// --- Vectors ----------------------------------------------------------------------------------

void VectorView::Drag(int component, float movement) {
    // Rejects a component the vector does not have and a step of zero or less, by which the
    // distance could not be divided.
    if (component < 0 || component >= Components() || dragStep <= 0.0f) {
        return;
    }
    // Each component keeps its own remainder between drag events, so slow movements add up instead
    // of being lost.
    float& accumulator = accumulators[static_cast<std::size_t>(component)];
    accumulator += movement * dragMultiplier;
    // Counts whole steps on the absolute value, so both directions behave alike. With a step of
    // 0.5 and an accumulated 1.25 there are 2 steps: the value changes by 1 and 0.25 remains;
    // -1.25 changes it by -1 and leaves -0.25.
    const float steps = std::floor(std::fabs(accumulator) / dragStep);
    if (steps == 0.0f) {
        return;
    }
    // The whole steps leave the accumulator (with its sign), whatever the step's size.
    const float change = accumulator >= 0.0f ? steps * dragStep : -steps * dragStep;
    accumulator -= change;
    // Goes through the model's setter, so a drag is stored and announced like a typed value.
    SetComponent(component, Component(component) + change);
}

// The count must not exceed the three fields a view has; a missing field is skipped.
void VectorView::ShowComponents(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (fields[static_cast<std::size_t>(i)]) {
            fields[static_cast<std::size_t>(i)]->SetTextWithoutNotify(NumberText(values[i]));
        }
    }
}

// Finishing any one field commits the whole vector, since Commit reads all the fields again.
void VectorView::AttachFields() {
    for (int i = 0; i < Components(); ++i) {
        if (auto& field = fields[static_cast<std::size_t>(i)]) {
            field->OnEndEdit().AddListener(
                engine::Delegate<void(std::string)>([this](std::string) { Commit(); }));
        }
    }
}

void VectorView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    for (auto& field : fields) {
        refs(field);
    }
}

namespace {

// Every field of the view parsed, or false.
bool ParseFields(const std::array<engine::Ref<engine::InputField>, 3>& fields, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        const auto& field = fields[static_cast<std::size_t>(i)];
        // A missing field fails as well as an unreadable one. The output may then be partly
        // filled, so callers use it only after true.
        if (!field || !Parse(field->GetText(), out[i]) || !std::isfinite(out[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Vector2View::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<Vector2Model>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowValue(model->Value());
    AttachFields();
}

void Vector2View::ShowValue(const engine::Vector2& value) {
    const float values[] = {value.x, value.y};
    ShowComponents(values, 2);
}

void Vector2View::DropToDefault() {
    if (model) {
        model->SetValue(model->DefaultValue());
    }
}

// Any index other than 0 means y; Drag has already limited the index to the components of the
// view.
float Vector2View::Component(int index) const {
    return model ? (index == 0 ? model->Value().x : model->Value().y) : 0.0f;
}

void Vector2View::SetComponent(int index, float value) {
    if (!model) {
        return;
    }
    // Changes a copy and hands over the whole vector, so that the setter can still compare the new
    // value with the old one.
    engine::Vector2 vector = model->Value();
    (index == 0 ? vector.x : vector.y) = value;
    model->SetValue(vector);
}

void Vector2View::Commit() {
    float values[2];
    // One bad field holds back the whole edit: with "1" and "abc" neither number reaches the
    // model.
    if (model && ParseFields(fields, 2, values)) {
        model->SetValue({values[0], values[1]});
    }
}

void Vector3View::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<Vector3Model>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowValue(model->Value());
    AttachFields();
}

void Vector3View::ShowValue(const engine::Vector3& value) {
    const float values[] = {value.x, value.y, value.z};
    ShowComponents(values, 3);
}

void Vector3View::DropToDefault() {
    if (model) {
        model->SetValue(model->DefaultValue());
    }
}

float Vector3View::Component(int index) const {
    if (!model) {
        return 0.0f;
    }
    const auto& value = model->Value();
    // Index 0 is x, 1 is y and anything else z, the same order in which ShowComponents fills the
    // fields and Commit reads them.
    return index == 0 ? value.x : index == 1 ? value.y : value.z;
}

void Vector3View::SetComponent(int index, float value) {
    if (!model) {
        return;
    }
    engine::Vector3 vector = model->Value();
    (index == 0 ? vector.x : index == 1 ? vector.y : vector.z) = value;
    model->SetValue(vector);
}

void Vector3View::Commit() {
    float values[3];
    // The three numbers arrive as one change. In a transform editor this is where a typed
    // position, rotation or scale sets off.
    if (model && ParseFields(fields, 3, values)) {
        model->SetValue({values[0], values[1], values[2]});
    }
}

void VectorDragHandle::OnDrag(engine::PointerEventData& eventData) {
    if (view) {
        // Only horizontal pointer movement counts; vertical movement leaves the value alone.
        view->Drag(component, eventData.delta.x);
    }
}

void VectorDragHandle::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(view);
}

// --- Colour -----------------------------------------------------------------------------------

void ColorView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<ColorModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowColor(model->Value());
    if (alphaSlider) {
        // Set silently and before the listener is added, so the starting alpha is not taken for an
        // edit.
        alphaSlider->SetValueWithoutNotify(model->Value().a);
        alphaSlider->OnValueChanged().AddListener(engine::Delegate<void(float)>([this](float alpha) {
            // Alpha takes the way through the picker, so the model receives it as part of one
            // complete colour. The comparison stops a value the picker already has from going
            // round again.
            if (picker && picker->A() != alpha) {
                picker->SetA(alpha);  // the picker raises its change
            }
        }));
    }
    if (picker) {
        std::weak_ptr<ColorModel> weak = model;
        picker->OnValueChanged().AddListener(
            engine::Delegate<void(engine::Color)>([weak](engine::Color color) {
                // ShowColor also sets the picker, so a change it raises can carry the model's own
                // colour; that echo ends here.
                if (auto m = weak.lock(); m && !SameColor(color, m->Value())) {
                    m->SetValue(color);
                }
            }));
    }
    SetEditorState(!model->IsCollapsed());
}

void ColorView::ShowColor(const engine::Color& color) {
    if (picker) {
        picker->SetCurrentColor(color);
    }
    if (swatch) {
        swatch->SetColor(color);
    }
    if (hueArea && picker) {
        // Has to follow the picker's update, as the hue is read from it. Full saturation and
        // brightness give the pure hue: a dull red of 0.5, 0.25, 0.25 shows as 1, 0, 0.
        hueArea->SetColor(engine::Color::HSVToRGB(picker->H(), 1.0f, 1.0f));
    }
}

void ColorView::ToggleEditor() {
    if (model) {
        // Only the model's flag is changed here; the view does not open or close its editor
        // itself.
        model->SetIsCollapsed(!model->IsCollapsed());
    }
}

void ColorView::SetEditorState(bool shown) {
    if (editor) {
        editor->SetActive(shown);
    }
    if (layout) {
        // Only the minimum height changes with the state; a preferred height is left as it is.
        layout->SetMinHeight(shown ? expandedHeight : initialHeight);
    }
}

void ColorView::RevertColor() {
    if (model) {
        // The revert is an ordinary value change, so it is stored and announced like a picked
        // colour.
        model->SetValue(model->DefaultColor());
    }
}

void ColorView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(picker);
    refs(alphaSlider);
    refs(editor);
    refs(layout);
    refs(swatch);
    refs(hueArea);
}

// --- Group ------------------------------------------------------------------------------------

void WidgetGroupView::Init(const std::shared_ptr<WidgetModel>& model_) {
    auto typed = As<WidgetGroupModel>(model_);
    if (!typed) {
        return;
    }
    model = typed;
    ShowLabel(model->Label());
    ShowCollapsed(model->IsCollapsed());
    if (foldButton) {
        std::weak_ptr<WidgetGroupModel> weak = model;
        foldButton->OnClick().AddListener(engine::Delegate<void()>([weak] {
            if (auto m = weak.lock()) {
                // Folding goes through the model, so the state lives there and not in the
                // container's visibility.
                m->SetIsCollapsed(!m->IsCollapsed());
            }
        }));
    }
}

void WidgetGroupView::ShowCollapsed(bool collapsed) {
    if (container) {
        // Hides the container's object and not the group widget's own.
        container->GetGameObject().SetActive(!collapsed);
    }
}

void WidgetGroupView::SetActive(bool state) {
    if (model) {
        // Active means unfolded, the opposite of the model's flag, hence the negation.
        model->SetIsCollapsed(!state);
    }
}

void WidgetGroupView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(container);
    refs(foldButton);
}

}  // namespace UaMenu
