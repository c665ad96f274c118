#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItemSettings.h"

namespace Modules::Store {

// The store's settings asset ("StoreSettings.json"): the items for sale in the order the store uses
// everywhere, and the store keys. Registered by the start-up queue as IStoreSettings.
class StoreSettings : public General::Abstraction::IStoreSettings {
public:
    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            2, General::Ioc::TypeOf<General::Abstraction::IStoreSettings>());
    }
    static void RegisterSettings();

    std::string AppStoreAppId() const override { return appStoreAppId; }
    // The field, or when it is empty the key of the build's key holder (the desktop store's key).
    std::string GooglePlayAppPublicKey() const override;
    bool ShouldPurchaseParentProduct() const override { return shouldPurchaseParentProduct; }
    void SetShouldPurchaseParentProduct(bool value) override { shouldPurchaseParentProduct = value; }
    // The items made from the entries on the first call, with that manager; the same list after.
    std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> GetStoreItems(
        General::Abstraction::IStoreManager& storeManager) override;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("appStoreAppId", appStoreAppId);
        reader.Field("googlePlayAppPublicKey", googlePlayAppPublicKey);
        reader.Field("shouldPurchaseParentProduct", shouldPurchaseParentProduct);
        reader.Field("storeItemsSettings", storeItemsSettings);
    }

    std::string appStoreAppId;
    std::string googlePlayAppPublicKey;
    bool shouldPurchaseParentProduct = false;
    std::vector<StoreItemSettings> storeItemsSettings;

private:
    std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> storeItems;
    bool built = false;
};

}  // namespace Modules::Store

ENGINE_REGISTER_TYPE(Modules::Store::StoreSettings, "Modules.Store", "StoreSettings",
                     Modules::General::Abstraction::IStoreSettings);
