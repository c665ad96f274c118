#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class IStoreItem;
class IStoreManager;

// The store's configuration.
class IStoreSettings {
public:
    virtual ~IStoreSettings() = default;

    virtual std::string AppStoreAppId() const = 0;
    // The store's public key for receipt validation, as the settings asset holds it.
    virtual std::string GooglePlayAppPublicKey() const = 0;
    virtual bool ShouldPurchaseParentProduct() const = 0;
    virtual void SetShouldPurchaseParentProduct(bool value) = 0;
    virtual std::vector<std::shared_ptr<IStoreItem>> GetStoreItems(IStoreManager& storeManager) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IStoreSettings, "Modules.General.Abstraction",
                     "IStoreSettings");
