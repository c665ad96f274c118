/*
 * Turns finger positions and colours set from code into one stored set of hue, saturation, value
 * and alpha. Presses and drags both go through Pick, which maps the point to new components and
 * hands them to SetHsva; SetCurrentColor converts from RGB and writes the fields itself. Both
 * routes store before they raise the change event, so a listener that reads the picker sees the
 * new colour.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
bool Same(float a, float b) {
    return (a - b) * (a - b) < 1e-10f;
}
}  // namespace

void ColorPicker::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_onValueChanged);
}

Color ColorPicker::CurrentColor() const {
    Color color = Color::HSVToRGB(_h, _s, _v, false);
    color.a = _a;
    return color;
}

void ColorPicker::SetHsva(float h, float s, float v, float a) {
    h = std::clamp(h, 0.0f, 1.0f);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    a = std::clamp(a, 0.0f, 1.0f);
    // Compared after clamping, so asking for hue 1.2 when it is already 1 raises nothing.
    if (Same(h, _h) && Same(s, _s) && Same(v, _v) && Same(a, _a)) {
        return;
    }
    _h = h, _s = s, _v = v, _a = a;
    _onValueChanged.Invoke(CurrentColor());
}

void ColorPicker::SetCurrentColor(const Color& color) {
    const Color current = CurrentColor();
    const float distance =
        (color.r - current.r) * (color.r - current.r) + (color.g - current.g) * (color.g - current.g) +
        (color.b - current.b) * (color.b - current.b) + (color.a - current.a) * (color.a - current.a);
    if (distance < 1e-10f) {
        return;
    }
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(color, h, s, v);
    // A grey has no hue of its own: keep the picker's.
    if (s <= 0.0f || v <= 0.0f) {
        h = _h;
    }
    _h = h, _s = s, _v = v, _a = std::clamp(color.a, 0.0f, 1.0f);
    _onValueChanged.Invoke(CurrentColor());
}

void ColorPicker::Pick(const PointerEventData& eventData, bool pressed) {
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (rect == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, eventData.position, eventData.PressEventCamera(), local)) {
        return;
    }
    const engine::Rect area = rect->GetRect();
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }
    const float x = (local.x - area.x) / area.width;
    const float y = std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f);
    const float split = 1.0f - std::clamp(_hueStrip, 0.0f, 1.0f);
    if (pressed) {
        // Decided at the press and kept for the drag, so a finger that crosses the border goes on
        // changing what it started with. A strip of 0.2 puts the border at 0.8.
        _draggingHue = x > split;
    }
    if (_draggingHue) {
        SetH(y);
    } else {
        // Stretches x over the left part: with split 0.8, x = 0.4 gives saturation 0.5. A split of
        // 0 has no left part and must not be divided by.
        SetHsva(_h, std::clamp(split > 0.0f ? x / split : 0.0f, 0.0f, 1.0f), y, _a);
    }
}

void ColorPicker::OnPointerDown(PointerEventData& eventData) {
    Pick(eventData, true);
}

void ColorPicker::OnDrag(PointerEventData& eventData) {
    Pick(eventData, false);
}

}  // namespace engine
