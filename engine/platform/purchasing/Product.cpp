/*
 * Guards the changing part of a product with one mutex per object. Getters return copies made
 * under the lock, so a reader on another thread keeps a stable value while the store updates the
 * product.
 */
#include "engine/platform/purchasing/Product.h"

namespace engine::purchasing {

ProductMetadata Product::Metadata() const {
    std::lock_guard lock(_mutex);
    return _metadata;
}

bool Product::AvailableToPurchase() const {
    std::lock_guard lock(_mutex);
    return _availableToPurchase;
}

// True only for the moment of the call: if ClearPurchase runs before a following Receipt(), that
// returns an empty string.
bool Product::HasReceipt() const {
    std::lock_guard lock(_mutex);
    return !_receipt.empty();
}

std::string Product::Receipt() const {
    std::lock_guard lock(_mutex);
    return _receipt;
}

std::string Product::TransactionId() const {
    std::lock_guard lock(_mutex);
    return _transactionId;
}

void Product::SetMetadata(ProductMetadata metadata, bool availableToPurchase) {
    std::lock_guard lock(_mutex);
    _metadata = std::move(metadata);
    _availableToPurchase = availableToPurchase;
}

void Product::SetPurchase(std::string receipt, std::string transactionId) {
    std::lock_guard lock(_mutex);
    _receipt = std::move(receipt);
    _transactionId = std::move(transactionId);
}

void Product::ClearPurchase() {
    std::lock_guard lock(_mutex);
    _receipt.clear();
    _transactionId.clear();
}

}  // namespace engine::purchasing
