/*
 * Works out an element's fade and touch flags by walking from it up the tree. The three queries
 * share ForEachGroup and cache nothing, so a changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Walks the active, enabled groups from the element up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const Transform& element, Visit visit) {
    for (const Transform* t = &element; t != nullptr; t = t->Parent()) {
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            // A group that ignores its parents is still counted itself; groups after it on the
            // same object are skipped too.
            if (!visit(*group) || group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const Transform& element) {
    // Without groups the element is opaque; 0.5 inside 0.5 gives 0.25.
    float alpha = 1.0f;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableFor(const Transform& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        // Overwriting is enough, since the first false ends the walk.
        result = group.Interactable();
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsFor(const Transform& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        result = group.BlocksRaycasts();
        return result;
    });
    return result;
}

}  // namespace engine
