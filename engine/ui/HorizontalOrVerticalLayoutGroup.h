#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

// Places the children of its rectangle in a row (horizontal) or a column (vertical, top down)
// with padding and spacing, optionally sizing them from their layout sizes and spreading spare
// room over flexible or force-expanded children. The canvas update runs it each frame, parents
// before children; a disabled group leaves its children where they are.
class HorizontalOrVerticalLayoutGroup : public Behaviour {
public:
    RectOffset& Padding() noexcept { return _padding; }
    const RectOffset& Padding() const noexcept { return _padding; }
    void SetPadding(const RectOffset& padding) noexcept { _padding = padding; }
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing) noexcept { _spacing = spacing; }
    TextAnchor ChildAlignment() const noexcept { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) noexcept { _alignment = alignment; }
    bool ChildControlWidth() const noexcept { return _controlSize[0]; }
    void SetChildControlWidth(bool value) noexcept { _controlSize[0] = value; }
    bool ChildControlHeight() const noexcept { return _controlSize[1]; }
    void SetChildControlHeight(bool value) noexcept { _controlSize[1] = value; }
    bool ChildForceExpandWidth() const noexcept { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool value) noexcept { _forceExpand[0] = value; }
    bool ChildForceExpandHeight() const noexcept { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool value) noexcept { _forceExpand[1] = value; }
    bool ReverseArrangement() const noexcept { return _reverse; }
    void SetReverseArrangement(bool value) noexcept { _reverse = value; }

    bool IsVertical() const noexcept { return _vertical; }
    // Totals along an axis for the group's own parent: padding, spacing and the children's sizes.
    float TotalMin(int axis) const;
    float TotalPreferred(int axis) const;
    float TotalFlexible(int axis) const;

    // Sizes and places the children now.
    void SetLayout();

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    std::vector<RectTransform*> Children() const;
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;
    float Total(int axis, int kind) const;
    void SetAlongAxis(int axis);

    RectOffset _padding;
    float _spacing = 0.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _controlSize[2] = {false, false};
    bool _forceExpand[2] = {true, true};
    bool _reverse = false;
    bool _vertical = false;
};

}  // namespace engine
