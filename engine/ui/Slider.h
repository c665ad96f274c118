#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum (optionally whole numbers) that a finger sets by pressing
// or dragging along the slider; the fill and the handle show it. Every value, from code or from a
// finger, is clamped to the range, and each real change raises the change event once. Changing the
// range or whole-numbers re-clamps the value silently. Subclasses (a pull lever) override the
// press, release and Set hooks.
class Slider : public ComponentT<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    Slider(const Slider& other);

    float MinValue() const noexcept { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const noexcept { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const noexcept { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Direction GetDirection() const noexcept { return _direction; }
    void SetDirection(Direction direction);

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    BoundEvent<float>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void ListRefs(RefVisitor& refs) override;

protected:
    virtual void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    // Moves the value to where the finger is along the slider.
    void UpdateDrag(const PointerEventData& eventData);

private:
    RectTransform* ClickRect() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    BoundEvent<float> _onValueChanged;
    Vector2 _offset;
};

}  // namespace engine
