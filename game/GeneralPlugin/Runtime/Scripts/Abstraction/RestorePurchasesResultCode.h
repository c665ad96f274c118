/*
 * Numbers the results of a restore; InvalidState is 2 here but 4 in PurchaseItemResultCode, so
 * never cast between them.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Outcome of a restore.
enum class RestorePurchasesResultCode { Ok = 0, Failed = 1, InvalidState = 2 };

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::RestorePurchasesResultCode, "Modules.General.Abstraction",
                     "RestorePurchasesResultCode");
