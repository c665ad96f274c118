#pragma once

#include <string>

#include "engine/base/Json.h"

namespace Game::BusinessLogic::Utils {

// The compact JSON text of the player file. engine::Json keeps every float as a double, so its own
// writer would put 0.1f as 0.10000000149011612; here a floating-point number is the 32-bit float it
// holds, written in the shortest text that reads back to that float ("R"), with ".0" added when the
// text has neither a point nor an exponent (250.0, 12.5, 0.1, 1E+20, -0.0). A value beyond the float
// range, or not finite, is written as null (read back as the default). Integers are written as they
// are; texts are escaped as JSON requires, and bytes that are not UTF-8 become U+FFFD.
class PlayerJsonWriter {
public:
    static std::string Write(const engine::Json& value);
    // The text of one float as the file writes it.
    static std::string FloatText(float value);

private:
    static void Append(std::string& out, const engine::Json& value);
};

}  // namespace Game::BusinessLogic::Utils
