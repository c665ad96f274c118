/*
 * Registers the store settings asset and turns its item entries into shared item objects a single
 * time. Changes made to the entries after that do not show in the list, and callers get a copy of
 * the list that shares the same items.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreSettings.h"

#include "engine/storage/SettingsRegistry.h"
#include "game/StorePlugin/Runtime/Scripts/GooglePlayTangle.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"

namespace Modules::Store {

void StoreSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<StoreSettings>("StoreSettings");
}

std::string StoreSettings::GooglePlayAppPublicKey() const {
    return googlePlayAppPublicKey.empty() ? GooglePlayTangle::KeyText() : googlePlayAppPublicKey;
}

std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> StoreSettings::GetStoreItems(
    General::Abstraction::IStoreManager& storeManager) {
    // A flag rather than an emptiness test, so a catalogue with no entries also counts as built.
    if (built) {
        return storeItems;
    }
    std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> items;
    items.reserve(storeItemsSettings.size());
    for (const auto& entry : storeItemsSettings) {
        items.push_back(std::make_shared<StoreItem>(entry, storeManager));
    }
    storeItems = std::move(items);
    built = true;
    return storeItems;
}

}  // namespace Modules::Store
