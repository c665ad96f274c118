/*
 * Numbers the outcomes of a purchase, with success at 0.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Outcome of one purchase.
enum class PurchaseItemResultCode {
    Ok = 0,
    Failed = 1,
    Canceled = 2,
    ValidationFailed = 3,
    InvalidState = 4,
    // This is 5 here but 4 in PurchaseTransactionState, so convert by name, not by cast.
    DeferredPrePurchased = 5
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PurchaseItemResultCode, "Modules.General.Abstraction",
                     "PurchaseItemResultCode");
