/*
 * Declares the read-only outcome of one purchase: a result code, a message, the item concerned and
 * the state of its transaction.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseItemResultCode.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseTransactionState.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseValidationState.h"

namespace Modules::General::Abstraction {

// IStoreItem.h names this header's type in turn, so each side declares the other forward;
// including both ways would form a cycle.
class IStoreItem;

// The outcome of one purchase.
class IPurchaseItemResult {
public:
    virtual ~IPurchaseItemResult() = default;

    virtual PurchaseItemResultCode ResultCode() const = 0;
    virtual std::string Message() const = 0;
    virtual std::shared_ptr<IStoreItem> StoreItem() const = 0;
    virtual std::string TransactionId() const = 0;
    virtual PurchaseTransactionState TransactionState() const = 0;
    virtual PurchaseValidationState ValidationState() const = 0;
    virtual bool IsSucceeded() const = 0;
    // Validation is reported apart from success, so a caller that needs both has to check both.
    virtual bool IsValidated() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPurchaseItemResult, "Modules.General.Abstraction",
                     "IPurchaseItemResult");
