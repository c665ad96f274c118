/*
 * Numbers transaction states with Failed at 0, so a value-initialised variable reads as failed and
 * not as purchased. Purchased, RePurchased and Restored stay distinct.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// State of a store transaction.
enum class PurchaseTransactionState {
    Failed = 0,
    Purchased = 1,
    RePurchased = 2,
    Restored = 3,
    DeferredPrePurchased = 4
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PurchaseTransactionState, "Modules.General.Abstraction",
                     "PurchaseTransactionState");
