/*
 * Gives validation three results, with 0 for undecided, so a value-initialised variable counts as
 * neither valid nor invalid.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Receipt validation result.
enum class PurchaseValidationState { Undefined = 0, Valid = 1, Invalid = 2 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PurchaseValidationState, "Modules.General.Abstraction",
                     "PurchaseValidationState");
