#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A colour held as hue, saturation, value and alpha (each 0..1). A finger on the picker's
// rectangle picks saturation (x) and value (y) in its left part and hue (y) in the strip at its
// right. Each real change, from code or a finger, raises the change event once with the new
// colour; setting the colour from code counts as one change (components within 1e-10 squared
// are no change).
class ColorPicker final : public ComponentT<ColorPicker>, public IPointerDownHandler, public IDragHandler {
public:
    float H() const noexcept { return _h; }
    void SetH(float value) { SetHsva(value, _s, _v, _a); }
    float S() const noexcept { return _s; }
    void SetS(float value) { SetHsva(_h, value, _v, _a); }
    float V() const noexcept { return _v; }
    void SetV(float value) { SetHsva(_h, _s, value, _a); }
    float A() const noexcept { return _a; }
    void SetA(float value) { SetHsva(_h, _s, _v, value); }

    Color CurrentColor() const;
    void SetCurrentColor(const Color& color);
    void SetHsva(float h, float s, float v, float a);

    // Share of the rectangle's width taken by the hue strip.
    float HueStripWidth() const noexcept { return _hueStrip; }
    void SetHueStripWidth(float share) noexcept { _hueStrip = share; }

    BoundEvent<Color>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void ListRefs(RefVisitor& refs) override;

private:
    void Pick(const PointerEventData& eventData, bool pressed);

    float _h = 0.0f;
    float _s = 0.0f;
    float _v = 1.0f;
    float _a = 1.0f;
    float _hueStrip = 0.2f;
    bool _draggingHue = false;
    BoundEvent<Color> _onValueChanged;
};

}  // namespace engine
