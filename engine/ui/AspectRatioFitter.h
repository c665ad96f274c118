#pragma once

#include "engine/scene/ComponentT.h"

namespace engine {

// Keeps the rectangle beside it at a width-to-height ratio: one side follows the other, or the
// whole rectangle fits inside (or covers) its parent, centred. Applied at every canvas update and
// whenever a value changes.
class AspectRatioFitter final : public ComponentT<AspectRatioFitter> {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    AspectMode GetAspectMode() const noexcept { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const noexcept { return _ratio; }
    void SetAspectRatio(float ratio);

    void SetLayout();
    void OnEnable() override { SetLayout(); }

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1.0f;
};

}  // namespace engine
