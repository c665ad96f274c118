#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace Game::BusinessLogic::Base {

// How model values are put into the plain data of the player file. A float is kept as the double of
// the same value and written back in its 32-bit form (PlayerJsonWriter); a missing text is null.
struct PlainData {
    static engine::Json Float(float value) { return engine::Json(static_cast<double>(value)); }
    static engine::Json Text(const std::optional<std::string>& value) {
        return value ? engine::Json(*value) : engine::Json(nullptr);
    }
    static engine::Json Texts(const std::vector<std::string>& values) {
        engine::Json result = engine::Json::array();
        for (const auto& value : values) {
            result.push_back(value);
        }
        return result;
    }
};

}  // namespace Game::BusinessLogic::Base
