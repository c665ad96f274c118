#pragma once

#include <string>
#include <vector>

#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/storage/ContentReader.h"

namespace Modules::Store {

// What the desktop store sells ("Data/DesktopStoreCatalogue.json"): each item's price, texts and,
// for subscriptions, its periods, keyed by the item id of the store settings.
class DesktopStoreCatalogue {
public:
    struct Entry {
        std::string id;
        double price = 0;
        std::string priceText;
        std::string currency;
        std::string title;
        std::string description;
        std::string period;
        std::string freeTrialPeriod;

        void ReadFields(engine::ContentReader& reader) {
            reader.Field("id", id);
            reader.Field("price", price);
            reader.Field("priceText", priceText);
            reader.Field("currency", currency);
            reader.Field("title", title);
            reader.Field("description", description);
            reader.Field("period", period);
            reader.Field("freeTrialPeriod", freeTrialPeriod);
        }
    };

    static constexpr const char* ResourcePath = "Data/DesktopStoreCatalogue";

    static void RegisterSettings();
    // Loads the record and gives the store every entry under the product id the store manager uses.
    static void ApplyTo(engine::purchasing::DesktopStore& store);
    void Apply(engine::purchasing::DesktopStore& store, const std::string& applicationIdentifier) const;

    void ReadFields(engine::ContentReader& reader) { reader.Field("products", products); }

    std::vector<Entry> products;
};

}  // namespace Modules::Store
