/*
 * Holds the data of one splash variant: its property name, description, optional size, target
 * device, orientation and picture. The constructors fill in everything but the texture, which is
 * attached later through SetTexture and is the one member with a setter. HasFixedSize decides
 * whether the dimensions count, and ToString relies on it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Modules::General::Utilities {

enum class PlatformSplashOrientation { Universal = 0, Portrait = 1, Landscape = 2 };

// A description of one splash image variant of a platform (no run-time code makes one).
class PlatformSplash {
public:
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation);
    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height,
                   int targetDevice, PlatformSplashOrientation orientation);

    const std::string& SerializedPropertyName() const noexcept { return serializedPropertyName; }
    const std::string& Description() const noexcept { return description; }
    int Width() const noexcept { return width; }
    int Height() const noexcept { return height; }
    // Stored and returned as a plain number; nothing in this class interprets it.
    int TargetDevice() const noexcept { return targetDevice; }
    PlatformSplashOrientation Orientation() const noexcept { return orientation; }
    // Null until SetTexture has been given a picture. Copy the pointer to keep the texture alive
    // beyond this object or a later SetTexture.
    const std::shared_ptr<engine::Texture2D>& Texture() const noexcept { return texture; }
    void SetTexture(std::shared_ptr<engine::Texture2D> value) { texture = std::move(value); }

    // Both dimensions must be positive, so 1080x0 counts as no fixed size.
    bool HasFixedSize() const noexcept { return width > 0 && height > 0; }
    // "Phone (1080x1920, Portrait)": the description, then the size and orientation as far as known.
    std::string ToString() const;

private:
    std::string serializedPropertyName;
    std::string description;
    int width = 0;
    int height = 0;
    int targetDevice = 0;
    PlatformSplashOrientation orientation = PlatformSplashOrientation::Universal;
    std::shared_ptr<engine::Texture2D> texture;
};

}  // namespace Modules::General::Utilities
