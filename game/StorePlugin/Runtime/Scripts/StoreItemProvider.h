#pragma once

#include <memory>
#include <vector>

namespace Modules::Store {

class StoreItem;

// Which catalogue items count as purchased, and the record of a purchased non-consumable.
class StoreItemProvider {
public:
    explicit StoreItemProvider(const std::vector<std::shared_ptr<StoreItem>>& items) : storeItems(items) {}
    virtual ~StoreItemProvider() = default;

    // The catalogue items whose IsPurchased holds, in catalogue order.
    virtual std::vector<std::shared_ptr<StoreItem>> GetStoreItems();
    // A non-consumable is stored as the int 1 under its product id, saved at once.
    virtual void SetStoreItemPurchasedInternal(const StoreItem& item);

protected:
    const std::vector<std::shared_ptr<StoreItem>>& storeItems;
};

}  // namespace Modules::Store
