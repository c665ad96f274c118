#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Modules::General::Utilities {

// Keeps a 2D box collider the size of a UI rectangle: on every size change of the rectangle the
// collider's size becomes the rectangle's and its offset the rectangle's centre. Missing references
// are taken from the same object when the component wakes, and the collider is fitted at once.
class Box2dColliderScaler final : public engine::ComponentT<Box2dColliderScaler> {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

    // Fits the collider now (both references set).
    void OnRectTransformDimensionsChange();

    engine::Ref<engine::RectTransform> rootTransform;
    engine::Ref<engine::BoxCollider2D> rootCollider;

private:
    engine::Ref<engine::RectTransform> subscribed;
    engine::Event<>::Handler handler;
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::Box2dColliderScaler, "Modules.General.Utilities",
                     "Box2dColliderScaler");
