/*
 * Keeps a number inside a range and converts it to and from a position on screen. Values from code
 * and from a finger both end in Set, which clamps, stores, redraws and then notifies; finger input
 * first goes through UpdateDrag, which turns a screen point into a 0 to 1 fraction. OnPointerDown
 * has to run before dragging, since it fixes the grip offset that UpdateDrag subtracts.
 * UpdateVisuals writes the same fraction into the anchors of the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::Slider(const Slider& other)
    : ComponentT(other),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _wholeNumbers(other._wholeNumbers),
      _value(other._value),
      _direction(other._direction),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect),
      _onValueChanged(other._onValueChanged) {}

void Slider::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_fillRect, _handleRect, _onValueChanged);
}

// The bounds are sorted because std::clamp requires low <= high, so a minimum above the maximum is
// accepted. With whole numbers in 0 to 10, 12.4 gives 10 and 2.5 rounds away from zero to 3.
float Slider::ClampValue(float value) const {
    float clamped = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == _value) {
        return;
    }
    // Value and visuals change before the event, so a listener reads the new state, and setting
    // the same value again from a listener stops at the check above.
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, false);
    // Set returns early when the value still fits, yet its fraction may have moved: 5 in 0 to 10
    // sits at 0.5, but at about 0.17 once the minimum is 4.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, false);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, false);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero below. A reversed range works: value 3 from 10 to 0 gives
    // -7 / -10 = 0.7.
    if (_minValue == _maxValue) {
        return 0.0f;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Set(_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Only the anchors on the sliding axis are rewritten; the other axis keeps its layout. For n =
    // 0.2, a reversed fill spans 0.8 to 1 and its handle sits at 0.8.
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 anchorMin = fill->AnchorMin();
        Vector2 anchorMax = fill->AnchorMax();
        if (reversed) {
            anchorMin[axis] = 1.0f - n;
            anchorMax[axis] = 1.0f;
        } else {
            anchorMin[axis] = 0.0f;
            anchorMax[axis] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 anchorMin = handle->AnchorMin();
        Vector2 anchorMax = handle->AnchorMax();
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

// The parent is preferred because the anchors set in UpdateVisuals are fractions of it, so finger
// and handle share one scale. The slider's own rectangle serves when neither part has a parent.
RectTransform* Slider::ClickRect() const {
    for (const Ref<RectTransform>& part : {_handleRect, _fillRect}) {
        if (RectTransform* rect = part.Get()) {
            if (RectTransform* parent = rect->ParentRectTransform()) {
                return parent;
            }
        }
    }
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    Vector2 local;
    if (area == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *area, eventData.position, eventData.PressEventCamera(), local)) {
        return;
    }
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const engine::Rect rect = area->GetRect();
    const float size = axis == 0 ? rect.width : rect.height;
    if (size <= 0.0f) {
        return;
    }
    local -= _offset;
    // For a rectangle starting at -100 and 200 wide, local x 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed.
    float n = ((axis == 0 ? local.x - rect.x : local.y - rect.y)) / size;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) {
        return;
    }
    // Pressed on the handle: keep the grip point, so the value does not jump to the finger.
    _offset = Vector2::Zero();
    RectTransform* handle = _handleRect.Get();
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(
                                 *handle, eventData.position, eventData.PressEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     eventData.PressEventCamera(), local)) {
            _offset = local - handle->GetRect().Center();
        }
        // A press on the handle leaves the value alone until a drag arrives.
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    (void)eventData;
}

}  // namespace engine
