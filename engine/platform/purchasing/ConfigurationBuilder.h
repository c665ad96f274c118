#pragma once

#include <string>
#include <vector>

#include "engine/platform/purchasing/PurchasingTypes.h"

namespace engine::purchasing {

// The catalogue handed to the store at initialisation: each product with its kind and, per store,
// the store's id for it (the product id itself where a store has none).
class ConfigurationBuilder {
public:
    struct Entry {
        std::string id;
        ProductType type;
        StoreSpecificIds storeIds;
    };

    ConfigurationBuilder& AddProduct(std::string id, ProductType type, StoreSpecificIds storeIds = {});
    const std::vector<Entry>& Products() const noexcept { return _products; }
    // The definitions as a store of that name sees them.
    std::vector<ProductDefinition> DefinitionsFor(const std::string& storeName) const;

private:
    std::vector<Entry> _products;
};

}  // namespace engine::purchasing
