#pragma once

#include "engine/math/Vector2.h"

namespace Modules::General::Utilities {

class SplashHelperUtility {
public:
    // The splash size on the current screen by mode: 0 centred and only scaled down, 1 scaled to fit
    // (letter-boxed), 2 scaled to fill (cropped). Any other mode raises NotImplementedException
    // "Splash type with value {0} not implemented!".
    static engine::Vector2 CalculateSplashSize(int splashMode, int textureWidth, int textureHeight);
};

}  // namespace Modules::General::Utilities
