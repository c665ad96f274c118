#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace UaMenu {

class WidgetView;

// The values and callbacks of one control of the capture menu. A model exists before its view;
// DevContent::AddWidget creates the view from the kind's template and links the two for good. The
// model is the one place of truth: a value set on it updates the linked view and raises the kind's
// callbacks; a value set before the widget is added is only stored and shown at Init.
class WidgetModel {
public:
    virtual ~WidgetModel() = default;

    // Key of the widget in "ua_data.json"; generated when the widget is added without one.
    std::string id;
    // The linked view; none until the widget is added.
    engine::Ref<WidgetView> widgetInstance;
    // Raised after the kind's own callbacks whenever a value change reached a linked view.
    engine::Event<> onWidgetValueChanged;

    virtual bool ShouldBeSerialized() const { return true; }
    virtual void SetShouldBeSerialized(bool value) { (void)value; }
    // After saved values were applied; nothing in the base.
    virtual void OnDataPopulated() {}

    const std::string& Label() const noexcept { return label; }
    void SetLabel(const std::string& value);

    // The saved members, in the order they are written.
    virtual engine::Json ToJson() const;
    // Applies one saved member through the kind's setter; members the kind lacks are ignored. A
    // value of the wrong form raises.
    virtual void ApplyMember(const std::string& name, const engine::Json& value);

protected:
    // The linked view when it is of the kind's own view class.
    virtual WidgetView* OwnView() const = 0;
    void RaiseValueChanged() const { onWidgetValueChanged.Invoke(); }
    // The value setters' common rule: a value that is not the same is stored and, only with a linked
    // view of the kind's class, shown and then announced (the kind's callback, onWidgetValueChanged).
    template <class View, class T, class Show, class Callback>
    void ChangeValue(T& field, const T& value, bool same, const Show& show, const Callback& callback) {
        if (same) {
            return;
        }
        field = value;
        if (auto* view = dynamic_cast<View*>(widgetInstance.Get())) {
            show(*view, field);
            if (callback) {
                callback(field);
            }
            RaiseValueChanged();
        }
    }

    std::string label;
};

// The view base of every widget template: the label, and Init, which shows a model of the view's
// own kind (a model of another kind is ignored).
class WidgetView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    virtual void Init(const std::shared_ptr<WidgetModel>& model) = 0;
    // When the label carries an outline, sets its colour and offset.
    virtual void SetOutline(const engine::Color& color, const engine::Vector2& distance);
    void ShowLabel(const std::string& text);

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    WidgetView() = default;
    WidgetView(const WidgetView&) = default;
};

// Two vectors or colours are one value when their squared component differences add up to less
// than 1e-10.
bool SameVector(const engine::Vector2& a, const engine::Vector2& b);
bool SameVector(const engine::Vector3& a, const engine::Vector3& b);
bool SameColor(const engine::Color& a, const engine::Color& b);
// What a view passes on from a typed number or a slider: a difference of at least the larger of
// 1e-6 of the larger magnitude and 8 times the smallest positive float.
bool ApproximatelyEqual(float a, float b);

// A number in its shortest form ("1", "0.5").
std::string NumberText(float value);

engine::Json VectorJson(const engine::Vector2& value);
engine::Json VectorJson(const engine::Vector3& value);
engine::Vector2 ReadVector2(const engine::Json& json);
engine::Vector3 ReadVector3(const engine::Json& json);
// A saved number read as the widget's type; a value the type cannot hold (1e30 as a whole
// number, a non-number) throws, so the caller reports the entry as malformed.
int ReadSavedInt(const engine::Json& json);
float ReadSavedFloat(const engine::Json& json);

}  // namespace UaMenu
