#pragma once

#include "engine/scene/ComponentT.h"

namespace engine {

// Fades, locks or hides from touches a whole UI subtree. Values combine with the groups above
// unless ignoreParentGroups: alpha multiplies, interactable and blocks-raycasts must all hold.
// Graphics read the alpha when they draw; the event system and selectables read the flags.
class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) noexcept { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) noexcept { _ignoreParentGroups = value; }

    // The combined values for an element (its own object's group included).
    static float AlphaFor(const Transform& element);
    static bool InteractableFor(const Transform& element);
    static bool BlocksRaycastsFor(const Transform& element);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
