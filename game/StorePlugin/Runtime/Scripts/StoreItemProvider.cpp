#include "game/StorePlugin/Runtime/Scripts/StoreItemProvider.h"

#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"

namespace Modules::Store {

std::vector<std::shared_ptr<StoreItem>> StoreItemProvider::GetStoreItems() {
    std::vector<std::shared_ptr<StoreItem>> purchased;
    for (const auto& item : storeItems) {
        if (item->IsPurchased()) {
            purchased.push_back(item);
        }
    }
    return purchased;
}

void StoreItemProvider::SetStoreItemPurchasedInternal(const StoreItem& item) {
    if (item.IsNonConsumable()) {
        // Saved at once: a kill after the grant must not lose the purchased flag.
        General::CustomPreferences::SetInt(item.ProductId(), 1, true);
    }
}

}  // namespace Modules::Store
