/*
 * Resizes the rectangle on the same object to the stored ratio. The setters store their value and
 * run SetLayout at once; while the component is inactive that does nothing, and OnEnable applies
 * the value later.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    _mode = mode;
    SetLayout();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The floor keeps the divisions by the ratio finite; zero and negative ratios become 0.001.
    _ratio = std::max(ratio, 0.001f);
    SetLayout();
}

void AspectRatioFitter::SetLayout() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    switch (_mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->Width() / _ratio);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->Height() * _ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = rect->ParentRect().Size();
            const bool parentWider = parent.y > 0.0f && parent.x / parent.y > _ratio;
            // With ratio 2 in a 300 x 100 parent, the parent is wider (3 > 2): fitting follows the
            // height and gives 200 x 100, enveloping follows the width and gives 300 x 150.
            const bool byHeight = _mode == AspectMode::FitInParent ? parentWider : !parentWider;
            const Vector2 size =
                byHeight ? Vector2{parent.y * _ratio, parent.y} : Vector2{parent.x, parent.x / _ratio};
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({1.0f, 1.0f});
            const Vector2 sizeDelta = size - parent;
            rect->SetSizeDelta(sizeDelta);
            // Centred in the parent whatever the pivot.
            rect->SetAnchoredPosition(Vector2::Scale(sizeDelta, rect->Pivot() - Vector2{0.5f, 0.5f}));
            return;
        }
    }
}

}  // namespace engine
