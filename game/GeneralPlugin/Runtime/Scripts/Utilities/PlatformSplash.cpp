/*
 * Constructs splash descriptions and turns them into a readable label. ToString puts the label
 * together from the description, the size when both dimensions are positive, and the orientation
 * when it is not Universal.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PlatformSplash.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Format.h"

namespace Modules::General::Utilities {

namespace {

const char* OrientationName(PlatformSplashOrientation orientation) {
    switch (orientation) {
        case PlatformSplashOrientation::Portrait:
            return "Portrait";
        case PlatformSplashOrientation::Landscape:
            return "Landscape";
        // Leaves the switch for the shared return, which also covers values outside the enum.
        case PlatformSplashOrientation::Universal:
            break;
    }
    return "Universal";
}

// An empty text counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters because std::isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Passing zero for both dimensions makes HasFixedSize false, so ToString leaves the size out.
PlatformSplash::PlatformSplash(std::string serializedPropertyName_, std::string description_,
                               int targetDevice_, PlatformSplashOrientation orientation_)
    : PlatformSplash(std::move(serializedPropertyName_), std::move(description_), 0, 0, targetDevice_,
                     orientation_) {}

PlatformSplash::PlatformSplash(std::string serializedPropertyName_, std::string description_, int width_,
                               int height_, int targetDevice_, PlatformSplashOrientation orientation_)
    : serializedPropertyName(std::move(serializedPropertyName_)),
      description(std::move(description_)),
      width(width_),
      height(height_),
      targetDevice(targetDevice_),
      orientation(orientation_) {}

std::string PlatformSplash::ToString() const {
    std::string text = IsBlank(description) ? std::string() : description + " ";
    const bool universal = orientation == PlatformSplashOrientation::Universal;
    if (HasFixedSize()) {
        text += "(" + engine::Format("{0}x{1}", width, height);
        // The bracket opened above is closed on either path: "(1080x1920)" for Universal,
        // "(1080x1920, Portrait)" otherwise.
        text += universal ? ")" : std::string(", ") + OrientationName(orientation) + ")";
    } else if (!universal) {
        text += std::string("(") + OrientationName(orientation) + ")";
    }
    return text;
}

}  // namespace Modules::General::Utilities
