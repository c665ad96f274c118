/*
 * Feeds the desktop store from a settings record. ApplyTo loads the record and passes it to Apply,
 * which builds one metadata set per entry and hands it to the store. Without a record the store is
 * left untouched.
 */
#include "game/StorePlugin/Runtime/Scripts/DesktopStoreCatalogue.h"

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

void DesktopStoreCatalogue::RegisterSettings() {
    engine::SettingsRegistry::Register<DesktopStoreCatalogue>("DesktopStoreCatalogue");
}

void DesktopStoreCatalogue::ApplyTo(engine::purchasing::DesktopStore& store) {
    // Registering here means the load below does not depend on the caller having done it.
    RegisterSettings();
    const auto catalogue = engine::Resources::Load<DesktopStoreCatalogue>(ResourcePath);
    if (!catalogue) {
        engine::Log::Error(
            "[DesktopStoreCatalogue] no catalogue record; the store sells at its default prices");
        return;
    }
    catalogue->Apply(store, StoreUtilities::ApplicationIdentifier());
}

void DesktopStoreCatalogue::Apply(engine::purchasing::DesktopStore& store,
                                  const std::string& applicationIdentifier) const {
    for (const auto& entry : products) {
        // With the identifier "com.example.game", the entry "coins" becomes
        // "com.example.game.iap.coins".
        const std::string storeId = applicationIdentifier + ".iap." + entry.id;
        engine::purchasing::ProductMetadata metadata;
        metadata.localizedPriceString = entry.priceText;
        metadata.localizedTitle = entry.title;
        metadata.localizedDescription = entry.description;
        metadata.isoCurrencyCode = entry.currency;
        metadata.localizedPrice = entry.price;
        store.SetProductMetadata(storeId, metadata);
        // An empty period marks an entry that is no subscription; its freeTrialPeriod is then
        // ignored.
        if (!entry.period.empty()) {
            store.SetSubscriptionPeriod(storeId, entry.period, entry.freeTrialPeriod);
        }
    }
}

}  // namespace Modules::Store
