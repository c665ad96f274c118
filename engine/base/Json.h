#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// The engine's JSON value. Objects keep their members in insertion order, because saved files,
// request bodies and analytics payloads are compared and signed as written.
using Json = nlohmann::ordered_json;

}  // namespace engine
