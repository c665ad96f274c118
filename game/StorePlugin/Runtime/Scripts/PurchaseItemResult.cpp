#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"

#include <utility>

namespace Modules::Store {

PurchaseItemResult::PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> storeItem,
                                       Code resultCode, std::string resultMessage)
    : item(std::move(storeItem)), code(resultCode), message(std::move(resultMessage)) {}

PurchaseItemResult::PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> storeItem,
                                       const std::shared_ptr<engine::purchasing::Product>& product,
                                       State state, Validation validation)
    : item(std::move(storeItem)),
      code(CodeFor(state, validation)),
      transactionState(state),
      validationState(validation),
      receiptParser(product ? product->Receipt() : std::string()) {
    // No original transaction ids outside the Apple stores, which this build does not reach.
    transactionId = product ? product->TransactionId() : std::string();
}

PurchaseItemResult::Code PurchaseItemResult::CodeFor(State state, Validation validation) {
    if (state == State::Failed) {
        return Code::Failed;
    }
    if (validation != Validation::Valid) {
        return Code::ValidationFailed;
    }
    if (state == State::DeferredPrePurchased) {
        return Code::DeferredPrePurchased;
    }
    return Code::Ok;
}

}  // namespace Modules::Store
