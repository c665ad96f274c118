#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"

namespace engine {

class Camera;

// Clips everything below it to its rectangle (counter digits rolling through a window, a bar's
// viewport, scroll views): children draw only inside, and touches outside do not reach them. The
// clip is the rectangle's axis-aligned extent on the canvas. The graphic on the mask object itself
// draws unless showMaskGraphic is off.
class Mask final : public ComponentT<Mask> {
public:
    bool ShowMaskGraphic() const noexcept { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) noexcept { _showMaskGraphic = show; }

    // Whether a screen point is inside every active mask above the element (its own excluded).
    static bool PassesMasks(const Transform& element, const Vector2& screenPoint, const Camera* camera);

    void Awake() override;

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine
