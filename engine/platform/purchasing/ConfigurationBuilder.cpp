/*
 * Collects products in the order they were added and turns them into the definitions one named
 * store works with. AddProduct returns the builder so that calls can be chained.
 */
#include "engine/platform/purchasing/ConfigurationBuilder.h"

#include <algorithm>

namespace engine::purchasing {

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       StoreSpecificIds storeIds) {
    // A product added twice keeps its first place with the later kind and ids.
    auto found =
        std::find_if(_products.begin(), _products.end(), [&](const Entry& entry) { return entry.id == id; });
    if (found != _products.end()) {
        found->type = type;
        found->storeIds = std::move(storeIds);
    } else {
        _products.push_back({std::move(id), type, std::move(storeIds)});
    }
    return *this;
}

std::vector<ProductDefinition> ConfigurationBuilder::DefinitionsFor(const std::string& storeName) const {
    std::vector<ProductDefinition> definitions;
    for (const auto& entry : _products) {
        // A missing or empty store id falls back to the product id: with ids {"A": "coins_a"},
        // store "A" gets "coins_a" and store "B" gets the entry's own id.
        auto storeId = entry.storeIds.find(storeName);
        definitions.push_back(
            {entry.id,
             storeId != entry.storeIds.end() && !storeId->second.empty() ? storeId->second : entry.id,
             entry.type});
    }
    return definitions;
}

}  // namespace engine::purchasing
