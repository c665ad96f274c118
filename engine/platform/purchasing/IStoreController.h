#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/purchasing/Product.h"

namespace engine::purchasing {

// The store's side of buying: the products, starting a purchase and finishing a transaction.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<std::shared_ptr<Product>> Products() const = 0;
    // The product with our id or the store's id, or nullptr.
    virtual std::shared_ptr<Product> WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::shared_ptr<Product>& product,
                                  const std::string& developerPayload) = 0;
    virtual void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) = 0;
};

}  // namespace engine::purchasing
