/*
 * Builds the outcome of a purchase from its transaction and validation states. The result code is
 * derived first, then the receipt is parsed, and last the transaction id is chosen, which may turn
 * a purchase into a repeated one. The object has no setters, so all of this is settled in the
 * constructors.
 */
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"

#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/AppleReceiptReader.h"

namespace Modules::Store {

PurchaseItemResult::PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> storeItem,
                                       Code resultCode, std::string resultMessage)
    : item(std::move(storeItem)), code(resultCode), message(std::move(resultMessage)) {}

// The product may be null: the receipt and the transaction id are then empty, while the code still
// follows from the two states.
PurchaseItemResult::PurchaseItemResult(std::shared_ptr<General::Abstraction::IStoreItem> storeItem,
                                       const std::shared_ptr<engine::purchasing::Product>& product,
                                       State state, Validation validation)
    : item(std::move(storeItem)),
      code(CodeFor(state, validation)),
      transactionState(state),
      validationState(validation),
      receiptParser(product ? product->Receipt() : std::string()) {
    const std::string own = product ? product->TransactionId() : std::string();
    const std::string original = item && product
                                     ? AppleReceiptReader::OriginalTransactionId(*item, product->Receipt())
                                     : std::string();
    // The original id wins when the Apple receipt gives one. With own "2" and original "1", the
    // result carries "1", and a Purchased non-subscription becomes RePurchased. A subscription is
    // left out and stays Purchased.
    transactionId = original.empty() ? own : original;
    // A non-consumable bought again: the store answers with the first purchase's id.
    if (!original.empty() && state == State::Purchased && original != own && !item->IsSubscription()) {
        // The code was computed from the state passed in and needs no update, since CodeFor treats
        // RePurchased like Purchased.
        transactionState = State::RePurchased;
    }
}

// The order of the checks matters: a failed transaction reports Failed whatever its validation,
// and a deferred one must be Valid before it is reported as deferred.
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
