/*
 * Computes a scale factor from the screen or camera size and stores it in the canvas on the same
 * object. Canvas::UpdatePlacement reads it, so Handle must run first to count in the same update.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (_mode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (_reference.x <= 0.0f || _reference.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return 1.0f;
    }
    const float wide = screenWidth / _reference.x;
    const float tall = screenHeight / _reference.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wide, tall);
        case ScreenMatchMode::Shrink:
            return std::max(wide, tall);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(_match, 0.0f, 1.0f);
    // With wide = 2, tall = 0.5 and match 0.5, the logarithms 1 and -1 blend to 0 and the scale is
    // 1; a plain average would give 1.25.
    const float logScale = std::log2(wide) + (std::log2(tall) - std::log2(wide)) * match;
    return std::exp2(logScale);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // UpdatePlacement does not apply the factor to these canvases.
    if (canvas == nullptr || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace) {
        return;
    }
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    if (const Camera* camera = canvas->EventCamera()) {
        width = static_cast<float>(camera->PixelWidth());
        height = static_cast<float>(camera->PixelHeight());
    }
    canvas->SetScaleFactor(ComputeScaleFactor(width, height));
}

}  // namespace engine
