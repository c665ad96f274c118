#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Freshness of a product's store data.
enum class StoreItemStatus { None = 0, Actual = 1, Outdated = 2, Invalid = 3 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::StoreItemStatus, "Modules.General.Abstraction",
                     "StoreItemStatus");
