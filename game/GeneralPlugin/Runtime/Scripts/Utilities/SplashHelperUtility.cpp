/*
 * Turns a splash mode, a texture size and the current screen size into the size to draw at,
 * dividing both texture sides by one ratio so that the aspect is kept.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperUtility.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/render/Screen.h"

namespace Modules::General::Utilities {

engine::Vector2 SplashHelperUtility::CalculateSplashSize(int splashMode, int textureWidth,
                                                         int textureHeight) {
    const float width = static_cast<float>(textureWidth);
    const float height = static_cast<float>(textureHeight);
    const float widthRatio = width / static_cast<float>(engine::Screen::Width());
    const float heightRatio = height / static_cast<float>(engine::Screen::Height());
    float ratio = 1.0f;
    // For a 1000x500 texture on a 2000x2000 screen the ratios are 0.5 and 0.25: mode 0 gives
    // 1000x500, mode 1 gives 2000x1000 and mode 2 gives 4000x2000.
    switch (splashMode) {
        case 0:
            ratio = std::max({widthRatio, heightRatio, 1.0f});
            break;
        case 1:
            ratio = std::max(widthRatio, heightRatio);
            break;
        case 2:
            ratio = std::min(widthRatio, heightRatio);
            break;
        default:
            throw engine::NotImplementedException(
                engine::Format("Splash type with value {0} not implemented!", splashMode));
    }
    return engine::Vector2(width / ratio, height / ratio);
}

}  // namespace Modules::General::Utilities
