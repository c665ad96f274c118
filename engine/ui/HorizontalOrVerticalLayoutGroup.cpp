/*
 * Sizes and places child rectangles in a row or column. Each axis is handled on its own: along the
 * main axis the children's sizes add up, across it the largest one counts. The totals report what
 * the group needs, and SetAlongAxis uses the same totals to decide whether children shrink towards
 * their minimum, share spare room by flexible weight, or move together by the alignment. Both
 * passes read sizes through GetChildSizes, so what is measured and what is placed agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
enum Kind { MinKind = 0, PreferredKind = 1, FlexibleKind = 2 };

// Where along an axis the alignment puts spare room: 0 start, 0.5 centre, 1 end (vertical counts
// from the top).
float AlignmentFraction(TextAnchor alignment, int axis) {
    const int index = static_cast<int>(alignment);
    // Relies on the anchors being numbered row by row, three to a row. Index 5 gives 5 % 3 = 2, so
    // 1.0 across, and 5 / 3 = 1, so 0.5 down.
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}
}  // namespace

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<RectTransform>();
        if (rect != nullptr && LayoutUtility::TakesPartInLayout(*rect)) {
            children.push_back(rect);
        }
    }
    if (_reverse) {
        std::reverse(children.begin(), children.end());
    }
    return children;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (_controlSize[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child the group does not size reports its current size as both minimum and preferred,
        // so squeezing the group cannot shrink its slot.
        min = preferred = axis == 0 ? child.Width() : child.Height();
        flexible = 0.0f;
    }
    if (_forceExpand[axis]) {
        // Raises the weight to at least 1 without lowering a larger one: 0 becomes 1, 3 stays 3.
        flexible = std::max(flexible, 1.0f);
    }
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
    const bool alongMain = (axis == 1) == _vertical;
    const std::vector<RectTransform*> children = Children();
    float total = 0.0f;
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float value = kind == MinKind ? min : kind == PreferredKind ? preferred : flexible;
        total = alongMain ? total + value : std::max(total, value);
    }
    if (kind == FlexibleKind) {
        // Flexible totals are weights, not pixels, so spacing and padding do not belong in them.
        return total;
    }
    if (alongMain && children.size() > 1) {
        // Gaps lie between children only: three children of 50 with spacing 10 and padding 5 on
        // both sides need 150 + 20 + 10 = 180.
        total += _spacing * static_cast<float>(children.size() - 1);
    }
    return total + static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
}

float HorizontalOrVerticalLayoutGroup::TotalMin(int axis) const {
    return Total(axis, MinKind);
}
float HorizontalOrVerticalLayoutGroup::TotalPreferred(int axis) const {
    return Total(axis, PreferredKind);
}
float HorizontalOrVerticalLayoutGroup::TotalFlexible(int axis) const {
    return Total(axis, FlexibleKind);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths go first, so a height that depends on the width is read after the new width is set.
    SetAlongAxis(0);
    SetAlongAxis(1);
}

// Places each child's edge at an inset from the group's left (x) or top (y) edge with a size.
static void SetInsetAndSize(RectTransform& child, int axis, float inset, float size) {
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    // With both anchors on the same edge the size delta is the size itself, whatever the parent
    // measures.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    Vector2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 position = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    // The y axis points up, so insets from the top are negative. Inset 10, size 40 and pivot 0.5
    // give x = 30 or y = -30.
    position[axis] = axis == 0 ? inset + size * pivot : -inset - size * (1.0f - pivot);
    child.SetAnchoredPosition(position);
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    const RectTransform* self = GetComponent<RectTransform>();
    if (self == nullptr) {
        return;
    }
    const std::vector<RectTransform*> children = Children();
    const float groupSize = axis == 0 ? self->Width() : self->Height();
    const float padStart = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    const float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float inner = groupSize - padding;
    const float alignment = AlignmentFraction(_alignment, axis);
    const bool alongMain = (axis == 1) == _vertical;

    if (!alongMain) {
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // The minimum wins even when it overflows. With 100 inside, a preferred 140 and no
            // flexible weight, the child gets 100, or 120 if that is its minimum.
            const float size = std::max(min, flexible > 0.0f ? inner : std::min(preferred, inner));
            const float childSize =
                _controlSize[axis] ? size : (axis == 0 ? child->Width() : child->Height());
            SetInsetAndSize(*child, axis, padStart + (inner - childSize) * alignment, childSize);
        }
        return;
    }

    const float totalMin = TotalMin(axis);
    const float totalPreferred = TotalPreferred(axis);
    const float totalFlexible = TotalFlexible(axis);
    float position = padStart;
    float minToPreferred = 0.0f;
    float flexibleShare = 0.0f;
    if (groupSize < totalPreferred && totalPreferred > totalMin) {
        // Padding and spacing are in both totals and cancel out. A group of 150 with minimum 100
        // and preferred 200 gives 0.5, so each child lands halfway between its two sizes. Below
        // the total minimum the clamp holds children at their minimum and they overflow.
        minToPreferred = std::clamp((groupSize - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    } else {
        minToPreferred = 1.0f;
        const float spare = groupSize - totalPreferred;
        if (totalFlexible > 0.0f) {
            // Spare room of 90 over weights 1 and 2 gives a share of 30, so those children grow by
            // 30 and 60.
            flexibleShare = spare / totalFlexible;
        } else if (spare > 0.0f) {
            // With no flexible child to absorb the room, the whole run shifts instead.
            position += spare * alignment;
        }
    }
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float slot = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (_controlSize[axis]) {
            SetInsetAndSize(*child, axis, position, slot);
        } else {
            // The child keeps its size and sits in its slot by the alignment.
            const float own = axis == 0 ? child->Width() : child->Height();
            // A child 60 long in a slot of 100 with centre alignment starts 20 into the slot.
            SetInsetAndSize(*child, axis, position + (slot - own) * alignment, own);
        }
        // Advances by the slot, not the child's own size, so siblings keep their places when a
        // child does not fill its slot.
        position += slot + _spacing;
    }
}

}  // namespace engine
