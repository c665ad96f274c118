#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Colour text in the HTML style: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (digits in either case) and
// the basic HTML colour names such as "red" (no "#", any case). Used by colour settings, debug menus
// and web content.
struct ColorUtility {
    // "RRGGBB" in upper-case hexadecimal of the byte channels (no "#").
    static std::string ToHtmlStringRGB(const Color& color);
    // "RRGGBBAA" in upper-case hexadecimal of the byte channels (no "#").
    static std::string ToHtmlStringRGBA(const Color& color);
    // True and the colour on success (alpha 1 when the text has none); false and color untouched
    // otherwise.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine
