#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Outcome of an ad request, show or hide.
enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::AdActionResultType, "Modules.General.Abstraction",
                     "AdActionResultType");
