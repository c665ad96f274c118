/*
 * Holds one catalogue entry as read from the settings asset, from which StoreItem later derives
 * the ids for the current store.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/purchasing/PurchasingTypes.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/SubscriptionType.h"
#include "game/StorePlugin/Runtime/Scripts/StoreIdInfo.h"

namespace Modules::Store {

// One item for sale as the store settings list it.
struct StoreItemSettings {
    // Must not be empty, or the StoreItem constructor throws. Also the short product id on a store
    // without its own entry.
    std::string id;
    // The first entry matching the current store is used.
    std::vector<StoreIdInfo> storeSpecificIds;
    int priceTier = 0;
    engine::purchasing::ProductType itemType = engine::purchasing::ProductType::Consumable;
    General::Abstraction::SubscriptionType subscriptionType = General::Abstraction::SubscriptionType::None;

    void ReadFields(engine::ContentReader& reader) {
        // A field's name here is its key in the stored data.
        reader.Field("id", id);
        reader.Field("storeSpecificIds", storeSpecificIds);
        reader.Field("priceTier", priceTier);
        reader.Field("itemType", itemType);
        reader.Field("subscriptionType", subscriptionType);
    }
};

}  // namespace Modules::Store
