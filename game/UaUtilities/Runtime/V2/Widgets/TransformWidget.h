/*
 * Declares the model and view that edit one object's local transform through three vector editors.
 * The model stores the values and writes changes to the bound object; the view owns one inner
 * model per vector and forwards edits to the model's setters. The setters share one private path,
 * so typed, dragged, loaded and bound values all follow the same rules.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

// Moves, turns and scales one scene object (saved, so a set-up comes back at the next launch).
class TransformModel : public WidgetModel {
public:
    static constexpr const char* PositionLabel = "Локальная позиция";
    static constexpr const char* RotationLabel = "Локальный поворот";
    static constexpr const char* ScaleLabel = "Локальный масштаб";

    // Raised after a changed value was stored and shown, before onWidgetValueChanged, and only
    // while a TransformView is linked. It does not say which of the three vectors changed.
    std::function<void()> onChange;

    engine::Transform* Transform() const { return transform.Get(); }
    // Binds the object and takes over its local values (angles brought into 0 to 360).
    void SetTransform(engine::Transform* value);

    // The getters return the stored values and do not read the object, so a move made elsewhere is
    // not seen until SetTransform runs again.
    const engine::Vector3& LocalPosition() const noexcept { return localPosition; }
    void SetLocalPosition(const engine::Vector3& value);
    const engine::Vector3& LocalRotation() const noexcept { return localRotation; }
    void SetLocalRotation(const engine::Vector3& value);
    const engine::Vector3& LocalScale() const noexcept { return localScale; }
    void SetLocalScale(const engine::Vector3& value);

    engine::Json ToJson() const override;
    void ApplyMember(const std::string& name, const engine::Json& json) override;

protected:
    WidgetView* OwnView() const override;

private:
    // Selects both the setter called on the object and the inner model that is refreshed; the
    // field passed to Set must belong to the same part.
    enum class Part { Position, Rotation, Scale };
    void Set(Part part, engine::Vector3& field, const engine::Vector3& value);

    engine::Ref<engine::Transform> transform;
    engine::Vector3 localPosition;
    engine::Vector3 localRotation;
    // Starts at one, so a model without an object does not show or save a zero scale.
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
};

class TransformView : public engine::ComponentT<TransformView, WidgetView> {
public:
    engine::Ref<Vector3View> positionView;
    engine::Ref<Vector3View> rotationView;
    engine::Ref<Vector3View> scaleView;
    engine::Ref<engine::GameObject> editor;
    engine::Ref<engine::LayoutElement> layout;
    // Layout heights for the closed and the open editor, applied by SetEditorState.
    float initialHeight = 110.0f;
    float expandedHeight = 460.0f;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void SetPosition(const engine::Vector3& value);
    void SetRotation(const engine::Vector3& value);
    void SetScale(const engine::Vector3& value);
    void SetEditorState(bool shown);
    void ToggleEditor();
    void ListRefs(engine::RefVisitor& refs) override;

    const std::shared_ptr<Vector3Model>& PositionModel() const { return positionModel; }
    const std::shared_ptr<Vector3Model>& RotationModel() const { return rotationModel; }
    const std::shared_ptr<Vector3Model>& ScaleModel() const { return scaleModel; }

private:
    // Empty until Init has run with a TransformModel; the position, rotation and scale setters of
    // the view do nothing before that.
    std::shared_ptr<Vector3Model> positionModel;
    std::shared_ptr<Vector3Model> rotationModel;
    std::shared_ptr<Vector3Model> scaleModel;
};

}  // namespace UaMenu
