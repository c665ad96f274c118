#pragma once

namespace engine {

class RectTransform;

// The minimum, preferred and flexible sizes of an element along an axis (0 horizontal, 1
// vertical), as layout groups use them: a LayoutElement's values where set, else a nested
// group's totals, else the content's (text measures, a sprite's native size), else zero.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Elements a layout group places: active children whose LayoutElement does not ignore layout.
    static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine
