#pragma once

#include <string>

#include "engine/base/OrderedDictionary.h"

namespace Http {

// Text-to-text dictionary of headers or query parameters, enumerated in the order keys were added.
using HttpDictionary = engine::OrderedDictionary<std::string, std::string>;

}  // namespace Http
