#pragma once

#include <string>

#include "engine/base/Json.h"
#include "engine/base/OrderedDictionary.h"

namespace Modules::General::Abstraction {

// Parameters of an analytics event, in the order they were added.
using EventParameters = engine::OrderedDictionary<std::string, std::string>;
// Parameters of a conversion event; values are numbers, texts or flags.
using ConversionParameters = engine::OrderedDictionary<std::string, engine::Json>;

}  // namespace Modules::General::Abstraction
