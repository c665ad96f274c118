#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Modules::General::Utilities {

// The platform's static splash picture, as the loading screen shows it.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;

    // The size in screen pixels to show the last loaded picture at (zero until one loaded).
    virtual engine::Vector2 SplashSize() const = 0;
    // The picture, or nullptr when it cannot be read or decoded.
    virtual std::shared_ptr<engine::Texture2D> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<engine::Texture2D>& texture) = 0;
};

}  // namespace Modules::General::Utilities
