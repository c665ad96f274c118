/*
 * Declares the components that draw the widget models and pass user edits back to them. Data runs
 * both ways: a model's setter finds its view through widgetInstance and calls a Show method, while
 * the view's own controls feed the model that the view holds. Each view keeps a typed pointer to
 * its model, although Init receives the base type, and its ListRefs reports the engine references
 * to a visitor. The vector views share their field and drag handling in one abstract base, which
 * reaches the typed model only through virtual component accessors.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

// The views of the ordinary widget kinds. Init shows the model's values first and attaches the
// control listeners afterwards, so showing raises no callback; edits reach the model only when they
// differ from its value.
namespace UaMenu {

class ButtonView : public engine::ComponentT<ButtonView, WidgetView> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;

    // Nothing can be shown or edited before this call, since it is what ties the view to a model.
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Display only: ButtonModel::SetButton stores the text first and then calls this, so calling
    // it directly leaves the model with the old caption.
    void ShowCaption(const std::string& text);
    void ShowInteractable(bool value);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    // Shared ownership: the model stays alive at least as long as the view holds this pointer,
    // even if the code that made the menu drops its own.
    std::shared_ptr<ButtonModel> model;
};

class DoubleButtonView : public engine::ComponentT<DoubleButtonView, WidgetView> {
public:
    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Text> mainCaption;
    engine::Ref<engine::Button> secondaryButton;
    engine::Ref<engine::Text> secondaryCaption;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Each caption has its own method because the model changes the two texts independently.
    void ShowMain(const std::string& text);
    void ShowSecondary(const std::string& text);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<DoubleButtonModel> model;
};

// Keeps no model pointer and adds no references, so the inherited ListRefs, which reports the
// label, is enough.
class SeparatorView : public engine::ComponentT<SeparatorView, WidgetView> {
public:
    void Init(const std::shared_ptr<WidgetModel>& model) override;
};

class DropdownView : public engine::ComponentT<DropdownView, WidgetView> {
public:
    engine::Ref<engine::Dropdown> dropdown;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowOptions(const std::vector<std::string>& options);
    // DropdownModel::SetValue calls this before it checks the range, so the index can be negative
    // or beyond the last option.
    void ShowValue(int index);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<DropdownModel> model;
};

// One text field for text, whole numbers and numbers.
class InputView : public engine::ComponentT<InputView, WidgetView> {
public:
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> placeholder;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Receives finished text. The integer model formats with std::to_string and the float model
    // with NumberText before calling.
    void ShowText(const std::string& text);
    void ShowPlaceholder(const std::string& text);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    // One handler serves all three kinds of model, so the text has to be interpreted according to
    // the model that Init was given.
    void OnEndEdit(const std::string& text);

    // The three input models all use this view class but share no typed value setter, so each kind
    // has a pointer of its own. Init receives a single model.
    std::shared_ptr<InputModel> textModel;
    std::shared_ptr<IntInputModel> intModel;
    std::shared_ptr<FloatInputModel> floatModel;
};

class RadioView : public engine::ComponentT<RadioView, WidgetView> {
public:
    engine::Ref<engine::ToggleGroup> group;
    // Copied once per option, beside itself (it stays hidden).
    engine::Ref<engine::Toggle> toggleTemplate;
    // The position in this list is the option index, so the order must match the model's options.
    std::vector<engine::Ref<engine::Toggle>> toggles;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Reuses the toggles in order, makes the missing ones, destroys the surplus from the end.
    void ShowOptions(const std::vector<std::string>& options);
    // The model does not compare the index with its option count, so a value such as -1 can arrive
    // here.
    void ShowValue(int index);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Listen(engine::Toggle& toggle);

    std::shared_ptr<RadioModel> model;
};

class SliderView : public engine::ComponentT<SliderView, WidgetView> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> valueText;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue(float value);
    // Takes all three settings together because the model calls it after changing any one of them.
    // In between, the range can be reversed: going from 0..1 to 5..10 by setting the minimum first
    // passes 5 and 1.
    void ShowRange(float min, float max, bool wholeNumbers);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<SliderModel> model;
};

class SwitchView : public engine::ComponentT<SwitchView, WidgetView> {
public:
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Text> current;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Gets the text, not the index. SwitchModel::SetValue calls it only with an existing option,
    // never while the list is empty.
    void ShowItem(const std::string& text);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<SwitchModel> model;
};

class TumblerView : public engine::ComponentT<TumblerView, WidgetView> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> onIndicator;
    engine::Ref<engine::GameObject> offIndicator;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // Called by the model with the new state; it must not be used to change the state, since the
    // model would not learn of it.
    void ShowState(bool on);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<TumblerModel> model;
};

// The two- and three-field vector views: a field per component, a drag handle per component
// (horizontal movement times dragMultiplier; each whole dragStep moves the component by one step)
// and a reset to the default value.
class VectorView : public WidgetView {
public:
    // There are three slots for either view. Vector2View reports two components, so the third has
    // no component behind it there.
    std::array<engine::Ref<engine::InputField>, 3> fields;
    // With these defaults a movement of 4 counts as 2, which is two steps of 1.
    float dragMultiplier = 0.5f;
    float dragStep = 1.0f;

    // All three handlers read delta.x, so the y and z handles also follow sideways movement and
    // ignore vertical movement.
    void OnXDrag(engine::PointerEventData& eventData) { Drag(0, eventData.delta.x); }
    void OnYDrag(engine::PointerEventData& eventData) { Drag(1, eventData.delta.x); }
    void OnZDrag(engine::PointerEventData& eventData) { Drag(2, eventData.delta.x); }
    // One component's horizontal movement.
    void Drag(int component, float movement);
    // at() throws std::out_of_range for an index outside 0 to 2. For a two-component view index 2
    // is still accepted, since the array has three slots.
    float Accumulator(int component) const { return accumulators.at(component); }
    virtual void DropToDefault() = 0;

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    // Protected, so only the concrete views can construct or copy this part. The default
    // constructor has to be spelled out because declaring the copy constructor suppresses the
    // implicit one.
    VectorView() = default;
    VectorView(const VectorView&) = default;

    // The typed model lives in the subclass, so these four functions are how the shared code
    // learns the component count and reads, changes and commits values. Indices are zero-based and
    // below Components().
    virtual int Components() const = 0;
    virtual float Component(int index) const = 0;
    virtual void SetComponent(int index, float value) = 0;
    virtual void Commit() = 0;
    // values must point to at least count floats, and count must not exceed the three fields.
    void ShowComponents(const float* values, int count);
    void AttachFields();

    // Starts at zero and persists between drag events, so that small movements can add up: at the
    // default multiplier a movement of 1 counts as 0.5, only half a step.
    std::array<float, 3> accumulators{};
};

class Vector2View : public engine::ComponentT<Vector2View, VectorView> {
public:
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue(const engine::Vector2& value);
    void DropToDefault() override;

protected:
    int Components() const override { return 2; }
    float Component(int index) const override;
    void SetComponent(int index, float value) override;
    void Commit() override;

private:
    std::shared_ptr<Vector2Model> model;
};

class Vector3View : public engine::ComponentT<Vector3View, VectorView> {
public:
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue(const engine::Vector3& value);
    void DropToDefault() override;

protected:
    int Components() const override { return 3; }
    float Component(int index) const override;
    void SetComponent(int index, float value) override;
    void Commit() override;

private:
    std::shared_ptr<Vector3Model> model;
};

// The drag handle of one component of a vector view.
class VectorDragHandle : public engine::ComponentT<VectorDragHandle>, public engine::IDragHandler {
public:
    // Typed as the abstract base, so the same handle works for two- and three-component views.
    engine::Ref<VectorView> view;
    // Zero-based: 0 is x, 1 is y and 2 is z, as in the view's drag handlers. It must be below the
    // view's component count.
    int component = 0;

    void OnDrag(engine::PointerEventData& eventData) override;
    void ListRefs(engine::RefVisitor& refs) override;
};

class ColorView : public engine::ComponentT<ColorView, WidgetView> {
public:
    engine::Ref<engine::ColorPicker> picker;
    engine::Ref<engine::Slider> alphaSlider;
    engine::Ref<engine::GameObject> editor;
    engine::Ref<engine::LayoutElement> layout;
    // The current colour, and the picker's area in the pure hue.
    engine::Ref<engine::Image> swatch;
    engine::Ref<engine::Image> hueArea;
    float initialHeight = 60.0f;
    float expandedHeight = 300.0f;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowColor(const engine::Color& color);
    // The flag is the opposite of the model's: ColorModel::SetIsCollapsed passes !isCollapsed.
    void SetEditorState(bool shown);
    // The fold control: collapses or expands the model.
    void ToggleEditor();
    void RevertColor();
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<ColorModel> model;
};

class WidgetGroupView : public engine::ComponentT<WidgetGroupView, WidgetView> {
public:
    // The parent for widgets added with WidgetGroupModel::AddToGroup, which returns false while
    // this reference is empty.
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Button> foldButton;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    // The model calls this before its onChange callback, so listeners run after the view has been
    // updated.
    void ShowCollapsed(bool collapsed);
    void SetActive(bool state);
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<WidgetGroupModel> model;
};

}  // namespace UaMenu
