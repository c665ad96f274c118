#pragma once

#include <memory>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"

namespace Modules::Store {

class StoreItem;

// The outcome of one purchase, refusal or failure, with the parsed receipt of the purchased product.
class PurchaseItemResult final : public General::Abstraction::IPurchaseItemResult {
public:
    using Code = General::Abstraction::PurchaseItemResultCode;
    using State = General::Abstraction::PurchaseTransactionState;
    using Validation = General::Abstraction::PurchaseValidationState;

    // A result without a purchase: state Failed, validation Undefined, no transaction.
    PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> item, Code code,
                       std::string message);
    // A result of a purchased product; the code follows from the two states.
    PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> item,
                       const std::shared_ptr<engine::purchasing::Product>& product, State transactionState,
                       Validation validationState);

    static Code CodeFor(State transactionState, Validation validationState);

    Code ResultCode() const override { return code; }
    std::string Message() const override { return message; }
    std::shared_ptr<General::Abstraction::IStoreItem> StoreItem() const override { return item; }
    std::string TransactionId() const override { return transactionId; }
    State TransactionState() const override { return transactionState; }
    Validation ValidationState() const override { return validationState; }
    bool IsSucceeded() const override { return code == Code::Ok; }
    bool IsValidated() const override { return validationState == Validation::Valid; }

    const PurchaseReceiptParser& ReceiptParser() const { return receiptParser; }

private:
    std::shared_ptr<General::Abstraction::IStoreItem> item;
    Code code;
    std::string message;
    std::string transactionId;
    State transactionState = State::Failed;
    Validation validationState = Validation::Undefined;
    PurchaseReceiptParser receiptParser;
};

}  // namespace Modules::Store
