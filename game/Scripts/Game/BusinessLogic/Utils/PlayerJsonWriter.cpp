#include "game/Scripts/Game/BusinessLogic/Utils/PlayerJsonWriter.h"

#include <cmath>
#include <limits>

#include "engine/base/NumberText.h"

namespace Game::BusinessLogic::Utils {

std::string PlayerJsonWriter::Write(const engine::Json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string PlayerJsonWriter::FloatText(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    if (value == 0.0f) {
        return std::signbit(value) ? "-0.0" : "0.0";  // keeps the sign, so the value reads back exactly
    }
    std::string text = engine::NumberText::FormatFloat(value, "R");
    if (text.find_first_of(".E") == std::string::npos) {
        text += ".0";
    }
    return text;
}

void PlayerJsonWriter::Append(std::string& out, const engine::Json& value) {
    switch (value.type()) {
        case engine::Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                out += engine::Json(key).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
                out += ':';
                Append(out, member);
            }
            out += '}';
            break;
        }
        case engine::Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                Append(out, item);
            }
            out += ']';
            break;
        }
        case engine::Json::value_t::number_float: {
            const double number = value.get<double>();
            const bool inRange = std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
            out += inRange ? FloatText(static_cast<float>(number)) : "null";
            break;
        }
        default:
            out += value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
            break;
    }
}

}  // namespace Game::BusinessLogic::Utils
