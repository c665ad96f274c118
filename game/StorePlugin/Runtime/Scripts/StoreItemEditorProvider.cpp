/*
 * Replays purchases in the simulated store from a saved list. A grant adds the item's product id
 * to the list, and GetStoreItems later picks the catalogue items whose ids are on it.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreItemEditorProvider.h"

#include <algorithm>

#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"

namespace Modules::Store {

InternalRestorePrefs& StoreItemEditorProvider::Prefs() {
    // Opened on first use and kept, so reads and additions work on one list.
    if (!internalRestore) {
        internalRestore = InternalRestorePrefs::Open();
    }
    return *internalRestore;
}

std::vector<std::shared_ptr<StoreItem>> StoreItemEditorProvider::GetStoreItems() {
    const auto listed = Prefs().GetStoreItems();
    std::vector<std::shared_ptr<StoreItem>> purchased;
    for (const auto& item : storeItems) {
        if (std::find(listed.begin(), listed.end(), item->ProductId()) != listed.end()) {
            purchased.push_back(item);
        }
    }
    return purchased;
}

void StoreItemEditorProvider::SetStoreItemPurchasedInternal(const StoreItem& item) {
    StoreItemProvider::SetStoreItemPurchasedInternal(item);
    if (item.IsNonConsumable() || item.IsSubscription()) {
        // Saved only when AddStoreItem reports true.
        if (Prefs().AddStoreItem(item.ProductId())) {
            Prefs().Save();
        }
    }
}

}  // namespace Modules::Store
