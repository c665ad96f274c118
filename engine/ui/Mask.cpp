/*
 * Makes sure a mask has a rectangle and tests screen points against the masks above an element.
 * The test walks from the parent to the root and stops at the first active mask that the point
 * misses; with no such mask it passes.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Mask::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

bool Mask::PassesMasks(const Transform& element, const Vector2& screenPoint, const Camera* camera) {
    for (const Transform* t = element.Parent(); t != nullptr; t = t->Parent()) {
        const Mask* mask = t->GetGameObject().GetComponent<Mask>();
        if (mask == nullptr || !mask->IsActiveAndEnabled()) {
            continue;
        }
        // A mask object without a rectangle blocks nothing.
        const RectTransform* rect = t->GetGameObject().GetComponent<RectTransform>();
        if (rect != nullptr &&
            !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
