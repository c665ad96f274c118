#pragma once

#include <mutex>
#include <string>

#include "engine/platform/purchasing/PurchasingTypes.h"

namespace engine::purchasing {

// A product as the store reports it: its definition and metadata, whether it can be bought now, and
// the receipt and transaction id of its latest purchase (empty when it has none). The store updates
// it from its own thread; readers may be on any thread.
class Product {
public:
    explicit Product(ProductDefinition definition) : _definition(std::move(definition)) {}

    const ProductDefinition& Definition() const noexcept { return _definition; }
    ProductMetadata Metadata() const;
    bool AvailableToPurchase() const;
    bool HasReceipt() const;
    std::string Receipt() const;
    std::string TransactionId() const;

    // Used by the store.
    void SetMetadata(ProductMetadata metadata, bool availableToPurchase);
    void SetPurchase(std::string receipt, std::string transactionId);
    void ClearPurchase();

private:
    ProductDefinition _definition;
    mutable std::mutex _mutex;
    ProductMetadata _metadata;
    bool _availableToPurchase = false;
    std::string _receipt;
    std::string _transactionId;
};

}  // namespace engine::purchasing
