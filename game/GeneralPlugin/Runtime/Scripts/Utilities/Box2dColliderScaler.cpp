/*
 * Fits a box collider to a UI rectangle once on waking and again at each dimension change while
 * the component is enabled. Awake fills in the references that OnEnable and the fitting method
 * rely on.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/Box2dColliderScaler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Modules::General::Utilities {

void Box2dColliderScaler::Awake() {
    if (!rootTransform) {
        rootTransform = GetComponent<engine::RectTransform>();
    }
    if (!rootCollider) {
        rootCollider = GetComponent<engine::BoxCollider2D>();
    }
    OnRectTransformDimensionsChange();
}

void Box2dColliderScaler::OnEnable() {
    if (rootTransform) {
        // Remembers the rectangle actually subscribed to, so OnDisable removes the handler from
        // that one even if rootTransform has been reassigned meanwhile.
        subscribed = rootTransform;
        handler = rootTransform->DimensionsChanged().Add(
            engine::Delegate<void()>(this, &Box2dColliderScaler::OnRectTransformDimensionsChange));
    }
}

void Box2dColliderScaler::OnDisable() {
    if (subscribed) {
        subscribed->DimensionsChanged().Remove(handler);
    }
    subscribed = nullptr;
}

void Box2dColliderScaler::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(rootTransform);
    refs(rootCollider);
    refs(subscribed);
}

void Box2dColliderScaler::OnRectTransformDimensionsChange() {
    if (!rootTransform || !rootCollider) {
        return;
    }
    const engine::Rect rect = rootTransform->GetRect();
    rootCollider->SetSize(engine::Vector2(rect.width, rect.height));
    // The rectangle's x and y are its minimum corner, so half the size is added to reach the
    // centre: x -20 with width 100 gives an offset of 30.
    rootCollider->SetOffset(engine::Vector2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f));
}

}  // namespace Modules::General::Utilities
