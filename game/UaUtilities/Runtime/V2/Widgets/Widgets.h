/*
 * Models hold the state of menu widgets, with at most one handler per callback slot, while drawing
 * is left to views reached through OwnView. Kinds that carry a user's value derive straight from
 * WidgetModel and pair ToJson, which writes the model out, with ApplyMember, which takes one saved
 * member back by name. Buttons, separators and groups go through UnsavedWidgetModel instead and
 * stay out of saving until told otherwise. A group accepts further widgets once it has a view, and
 * NullableWidget combines a group with one inner widget to express an optional value.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetModel.h"

// The ordinary widget kinds of the capture menu. Each value lives in a private field behind a
// property named like its saved member; a setter stores a different value and, only with a linked
// view of the kind's own class, updates the view, raises the kind's callbacks in order and then
// onWidgetValueChanged.
namespace UaMenu {

// A model whose "not saved" default can be switched on.
class UnsavedWidgetModel : public WidgetModel {
public:
    bool ShouldBeSerialized() const override { return shouldBeSerialized; }
    void SetShouldBeSerialized(bool value) override { shouldBeSerialized = value; }

private:
    // Changing the flag is a plain store: it raises no callback and touches no view.
    bool shouldBeSerialized = false;
};

// Neither ToJson nor ApplyMember is overridden here, so switching serialization on does not make
// this class add its caption or its interactable state to the saved data.
class ButtonModel : public UnsavedWidgetModel {
public:
    // One slot, not a list: assigning a handler replaces the one before it. The other callbacks of
    // these models work the same way.
    std::function<void()> onClick;

    // The reference points into the model, so it shows later changes and must not outlive the
    // model. Copy the string if the old text is still needed after SetButton.
    const std::string& Button() const noexcept { return button; }
    void SetButton(const std::string& value);
    bool Interactable() const noexcept { return interactable; }
    void SetInteractable(bool value);

protected:
    WidgetView* OwnView() const override;

private:
    std::string button;
    bool interactable = true;
};

class DoubleButtonModel : public UnsavedWidgetModel {
public:
    std::function<void()> onMainButtonClick;
    std::function<void()> onSecondaryButtonClick;

    const std::string& MainButton() const noexcept { return mainButton; }
    void SetMainButton(const std::string& value);
    const std::string& SecondaryButton() const noexcept { return secondaryButton; }
    void SetSecondaryButton(const std::string& value);

protected:
    WidgetView* OwnView() const override;

private:
    std::string mainButton;
    std::string secondaryButton;
};

// There is no value to store or announce, so the only thing this kind adds is the choice of its
// view.
class SeparatorModel : public UnsavedWidgetModel {
protected:
    WidgetView* OwnView() const override;
};

class DropdownModel : public WidgetModel {
public:
    // The three callbacks carry the same selection in different forms: the index alone, the text
    // alone, or both. A handler that needs the pair should use onChange rather than combine the
    // other two.
    std::function<void(int)> onIndexChange;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int, const std::string&)> onChange;

    const std::vector<std::string>& Options() const noexcept { return options; }
    void SetOptions(std::vector<std::string> items);
    int Value() const noexcept { return value; }
    void SetValue(int index);

    engine::Json ToJson() const override;
    // Receives a single member per call, so a saved field added to ToJson also needs a branch
    // here, under the same name, or it will not be restored.
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    std::vector<std::string> options;
    // An index into options, not the text itself. While options is empty the starting 0 names no
    // item, so check the list before indexing with it.
    int value = 0;
};

// Text, whole-number and number fields share one view.
class InputModel : public WidgetModel {
public:
    std::function<void(const std::string&)> onChange;

    const std::string& Value() const noexcept { return value; }
    void SetValue(const std::string& text);
    const std::string& Placeholder() const noexcept { return placeholder; }
    void SetPlaceholder(const std::string& text);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    std::string value;
    std::string placeholder;
};

// The value is kept as a number and onChange passes an int, so handlers have no text to parse. The
// placeholder is separate text and does not count as a value.
class IntInputModel : public WidgetModel {
public:
    std::function<void(int)> onChange;

    int Value() const noexcept { return value; }
    void SetValue(int number);
    const std::string& Placeholder() const noexcept { return placeholder; }
    void SetPlaceholder(const std::string& text);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    int value = 0;
    std::string placeholder;
};

class FloatInputModel : public WidgetModel {
public:
    std::function<void(float)> onChange;

    float Value() const noexcept { return value; }
    void SetValue(float number);
    const std::string& Placeholder() const noexcept { return placeholder; }
    void SetPlaceholder(const std::string& text);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    float value = 0.0f;
    std::string placeholder;
};

class RadioModel : public WidgetModel {
public:
    std::function<void(int)> onChange;

    const std::vector<std::string>& Options() const noexcept { return options; }
    void SetOptions(std::vector<std::string> items);
    int Value() const noexcept { return value; }
    void SetValue(int index);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    std::vector<std::string> options;
    int value = 0;
};

// The defaults form a consistent set: the range is 0 to 1 and the value starts at its lower end.
// Code that moves the range has to keep the value in mind as well, since the three are separate
// fields with separate setters.
class SliderModel : public WidgetModel {
public:
    std::function<void(float)> onChange;

    float Min() const noexcept { return min; }
    void SetMin(float value);
    float Max() const noexcept { return max; }
    void SetMax(float value);
    float Value() const noexcept { return value; }
    void SetValue(float number);
    bool WholeNumbers() const noexcept { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    float min = 0.0f;
    float max = 1.0f;
    float value = 0.0f;
    // The value stays a float in this mode too, and onChange still passes a float, so handlers
    // that want an integer must convert it.
    bool wholeNumbers = false;
};

class SwitchModel : public WidgetModel {
public:
    std::function<void(int)> onIndexChange;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int, const std::string&)> onChange;

    // Read by the view at Init; setting them later does not refresh it.
    const std::vector<std::string>& Options() const noexcept { return options; }
    // Only the list is replaced; value is left alone. After going from five items to two, a stored
    // index of 4 is past the end until SetValue is called, so set the options first and the index
    // afterwards.
    void SetOptions(std::vector<std::string> items) { options = std::move(items); }
    int Value() const noexcept { return value; }
    // Wraps: below 0 is the last item, at or past the count the first. Without options the index is
    // stored as it is and nothing else happens.
    void SetValue(int index);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    std::vector<std::string> options;
    int value = 0;
};

class TumblerModel : public WidgetModel {
public:
    std::function<void(bool)> onChange;

    bool Value() const noexcept { return value; }
    void SetValue(bool on);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    bool value = false;
};

class Vector2Model : public WidgetModel {
public:
    std::function<void(const engine::Vector2&)> onChange;

    const engine::Vector2& Value() const noexcept { return value; }
    void SetValue(const engine::Vector2& vector);
    const engine::Vector2& DefaultValue() const noexcept { return defaultValue; }
    // Stores the default and nothing more: the current value stays as it is, and neither the view
    // nor onChange hears of it.
    void SetDefaultValue(const engine::Vector2& vector) { defaultValue = vector; }

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    engine::Vector2 value;
    engine::Vector2 defaultValue;
};

class Vector3Model : public WidgetModel {
public:
    std::function<void(const engine::Vector3&)> onChange;

    const engine::Vector3& Value() const noexcept { return value; }
    void SetValue(const engine::Vector3& vector);
    const engine::Vector3& DefaultValue() const noexcept { return defaultValue; }
    // As in Vector2Model, a new default leaves the current value untouched and is not announced.
    void SetDefaultValue(const engine::Vector3& vector) { defaultValue = vector; }

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    engine::Vector3 value;
    engine::Vector3 defaultValue;
};

class ColorModel : public WidgetModel {
public:
    std::function<void(const engine::Color&)> onChange;

    const engine::Color& Value() const noexcept { return value; }
    void SetValue(const engine::Color& color);
    const engine::Color& DefaultColor() const noexcept { return defaultColor; }
    // A plain store as well, so changing the default does not recolour the current value.
    void SetDefaultColor(const engine::Color& color) { defaultColor = color; }
    bool IsCollapsed() const noexcept { return isCollapsed; }
    void SetIsCollapsed(bool value);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    // Opaque white, whereas the default colour below starts with all four components at zero. A
    // fresh model's value therefore differs from its default.
    engine::Color value{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
    // The colour widget starts folded, unlike WidgetGroupModel, which starts open.
    bool isCollapsed = true;
};

// A titled group of widgets whose child container shows only while it is not collapsed.
class WidgetGroupModel : public UnsavedWidgetModel {
public:
    std::function<void(bool)> onChange;

    bool IsCollapsed() const noexcept { return isCollapsed; }
    void SetIsCollapsed(bool value);

    // Adds the widget inside the group; nothing (and none) while the group has no view.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model) {
        // The shared pointer converts to the base type for the call, so T must derive from
        // WidgetModel. Handing back the same pointer keeps the concrete type, which lets the
        // caller set handlers on the result, but only after checking it for null.
        return AddToGroup(model) ? model : nullptr;
    }

protected:
    WidgetView* OwnView() const override;

private:
    // Not a template, so the work of adding is written once for all widget types. The bool is what
    // AddWidget turns into the model or null.
    bool AddToGroup(const std::shared_ptr<WidgetModel>& model);

    bool isCollapsed = false;
};

// A widget whose value may be absent: the group's collapsed state stands for no value. Collapsing,
// expanding and every value change of the inner widget raise onChange.
template <class T>
class NullableWidget {
public:
    std::shared_ptr<WidgetGroupModel> group;
    // Collapsing the group does not clear this pointer. Reading it directly gives the widget even
    // when the value counts as absent, so go through TryGetWidget to respect that state.
    std::shared_ptr<T> widget;

    // The callback takes no arguments, so a handler has to call TryGetWidget to learn whether
    // there is a value now.
    NullableWidget(const std::string& label, bool nullAtStart, std::shared_ptr<T> widget_,
                   std::function<void()> onChange, int tabIndex = -1);

    bool TryGetWidget(std::shared_ptr<T>& out) const {
        // The state is read from the group at each call and not cached, so group must not be null
        // here.
        if (group->IsCollapsed()) {
            // The caller's pointer is overwritten on failure too, so a widget left from an earlier
            // call cannot be mistaken for a present value.
            out = nullptr;
            return false;
        }
        out = widget;
        return true;
    }
};

}  // namespace UaMenu
