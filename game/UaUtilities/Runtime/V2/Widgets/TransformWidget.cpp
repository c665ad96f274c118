/*
 * Keeps the local position, rotation and scale of one scene object in step with three vector
 * editors. An edit runs from an inner model's onChange into the matching setter of TransformModel,
 * and Set then stores it, writes it to the bound object, hands it back to the inner model and
 * announces it. The same-value check in Set ends that round trip. Binding an object goes the other
 * way: its current values are pulled through the same setters. The inner models are created in
 * TransformView::Init, which starts them from whatever the model holds by then.
 */
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"

#include <cmath>

#include "engine/scene/RefVisitor.h"

namespace UaMenu {

namespace {

// Brings an angle into 0 up to, but not including, 360: 725 gives 5, and -30 gives 330 because
// fmod keeps the sign and one turn is added.
float Degrees360(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative remainder such as -0.000001 rounds to exactly 360 when the turn is added, so
    // that case is returned as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

WidgetView* TransformModel::OwnView() const {
    return dynamic_cast<TransformView*>(widgetInstance.Get());
}

void TransformModel::SetTransform(engine::Transform* value) {
    // The reference is replaced before the null check, so passing null unbinds the object while
    // the stored values stay as they were.
    transform = engine::Ref<engine::Transform>(value);
    if (value == nullptr) {
        return;
    }
    const engine::Vector3 euler = value->LocalEulerAngles();
    SetLocalPosition(value->LocalPosition());
    // The object is already bound here, so wrapped angles that differ from the stored ones are
    // also written back to it.
    SetLocalRotation({Degrees360(euler.x), Degrees360(euler.y), Degrees360(euler.z)});
    SetLocalScale(value->LocalScale());
}

void TransformModel::Set(Part part, engine::Vector3& field, const engine::Vector3& value) {
    // The comparison is with the model's own field and not with the object, so repeating the
    // stored value writes nothing.
    if (SameVector(field, value)) {
        return;
    }
    // Stored before the inner model is told, so a call that comes back with the same value stops
    // at the check above.
    field = value;
    // Values set before an object is bound are only stored: binding takes over the object's own.
    if (engine::Transform* bound = transform.Get()) {
        switch (part) {
            case Part::Position:
                bound->SetLocalPosition(value);
                break;
            case Part::Rotation:
                bound->SetLocalEulerAngles(value);
                break;
            case Part::Scale:
                bound->SetLocalScale(value);
                break;
        }
    }
    // Without a linked view the object has already been changed, but nothing is announced.
    auto* view = dynamic_cast<TransformView*>(widgetInstance.Get());
    if (view == nullptr) {
        return;
    }
    const auto& inner = part == Part::Position   ? view->PositionModel()
                        : part == Part::Rotation ? view->RotationModel()
                                                 : view->ScaleModel();
    if (inner) {
        inner->SetValue(value);
    }
    if (onChange) {
        onChange();
    }
    RaiseValueChanged();
}

void TransformModel::SetLocalPosition(const engine::Vector3& value) {
    Set(Part::Position, localPosition, value);
}

void TransformModel::SetLocalRotation(const engine::Vector3& value) {
    Set(Part::Rotation, localRotation, value);
}

void TransformModel::SetLocalScale(const engine::Vector3& value) {
    Set(Part::Scale, localScale, value);
}

engine::Json TransformModel::ToJson() const {
    engine::Json json = WidgetModel::ToJson();
    json["LocalPosition"] = VectorJson(localPosition);
    json["LocalRotation"] = VectorJson(localRotation);
    json["LocalScale"] = VectorJson(localScale);
    return json;
}

void TransformModel::ApplyMember(const std::string& name, const engine::Json& json) {
    if (name == "LocalPosition") {
        SetLocalPosition(ReadVector3(json));
    } else if (name == "LocalRotation") {
        // A saved rotation is applied as it was written; the wrapping into 0 to 360 belongs to
        // SetTransform alone.
        SetLocalRotation(ReadVector3(json));
    } else if (name == "LocalScale") {
        SetLocalScale(ReadVector3(json));
    } else {
        WidgetModel::ApplyMember(name, json);
    }
}

void TransformView::Init(const std::shared_ptr<WidgetModel>& model) {
    auto typed = std::dynamic_pointer_cast<TransformModel>(model);
    if (!typed) {
        return;
    }
    ShowLabel(typed->Label());
    // The inner callbacks hold the model weakly, so this view does not keep it alive.
    std::weak_ptr<TransformModel> weak = typed;
    const auto make = [](const char* text, const engine::Vector3& value) {
        auto inner = std::make_shared<Vector3Model>();
        inner->SetLabel(text);
        // No onChange is attached yet, so this starting value does not travel back into the
        // TransformModel.
        inner->SetValue(value);
        return inner;
    };
    positionModel = make(TransformModel::PositionLabel, typed->LocalPosition());
    rotationModel = make(TransformModel::RotationLabel, typed->LocalRotation());
    scaleModel = make(TransformModel::ScaleLabel, typed->LocalScale());
    // Dropping the scale editor to its default gives 1, 1, 1.
    scaleModel->SetDefaultValue({1.0f, 1.0f, 1.0f});
    positionModel->onChange = [weak](const engine::Vector3& value) {
        if (auto m = weak.lock()) {
            m->SetLocalPosition(value);
        }
    };
    rotationModel->onChange = [weak](const engine::Vector3& value) {
        if (auto m = weak.lock()) {
            m->SetLocalRotation(value);
        }
    };
    scaleModel->onChange = [weak](const engine::Vector3& value) {
        if (auto m = weak.lock()) {
            m->SetLocalScale(value);
        }
    };
    const std::pair<const engine::Ref<Vector3View>*, std::shared_ptr<Vector3Model>*> inner[] = {
        {&positionView, &positionModel}, {&rotationView, &rotationModel}, {&scaleView, &scaleModel}};
    // An editor missing from the template is skipped, but its inner model still exists and accepts
    // values.
    for (const auto& [view, innerModel] : inner) {
        if (*view) {
            (*innerModel)->widgetInstance = engine::Ref<WidgetView>(view->Get());
            (*view)->Init(*innerModel);
        }
    }
}

void TransformView::SetPosition(const engine::Vector3& value) {
    if (positionModel) {
        positionModel->SetValue(value);
    }
}

void TransformView::SetRotation(const engine::Vector3& value) {
    if (rotationModel) {
        rotationModel->SetValue(value);
    }
}

void TransformView::SetScale(const engine::Vector3& value) {
    if (scaleModel) {
        scaleModel->SetValue(value);
    }
}

void TransformView::SetEditorState(bool shown) {
    if (editor) {
        editor->SetActive(shown);
    }
    if (layout) {
        layout->SetMinHeight(shown ? expandedHeight : initialHeight);
        layout->SetPreferredHeight(shown ? expandedHeight : initialHeight);
    }
}

void TransformView::ToggleEditor() {
    // The open state is read from the editor object, so there is no separate flag to keep in step.
    SetEditorState(!(editor && editor->ActiveSelf()));
}

void TransformView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(positionView);
    refs(rotationView);
    refs(scaleView);
    refs(editor);
    refs(layout);
}

}  // namespace UaMenu
