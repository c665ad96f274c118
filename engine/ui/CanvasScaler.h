#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Sets the scale factor of the canvas beside it each canvas update: a constant factor, or the
// factor that maps a reference resolution onto the screen, matching width, height or a blend of
// the two (in log space, so 0.5 halves the difference fairly for wide and tall screens alike).
class CanvasScaler final : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode UiScaleMode() const noexcept { return _mode; }
    void SetUiScaleMode(ScaleMode mode) noexcept { _mode = mode; }
    float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor) noexcept { _scaleFactor = factor; }
    const Vector2& ReferenceResolution() const noexcept { return _reference; }
    void SetReferenceResolution(const Vector2& resolution) noexcept { _reference = resolution; }
    ScreenMatchMode GetScreenMatchMode() const noexcept { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) noexcept { _matchMode = mode; }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const noexcept { return _match; }
    void SetMatchWidthOrHeight(float match) noexcept { _match = match; }

    // The factor for a screen of that size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Writes the factor for the current screen (or the canvas camera's target) to the canvas.
    void Handle();

    void OnEnable() override { Handle(); }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _reference{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
};

}  // namespace engine
