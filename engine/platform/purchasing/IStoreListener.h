#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "engine/platform/purchasing/PurchasingTypes.h"

namespace engine::purchasing {

class IStoreController;
class IGooglePlayStoreExtensions;

// What the store calls back, through the dispatcher the store was given (the main thread in the
// application).
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IGooglePlayStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::optional<std::string>& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product) = 0;
    virtual void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) = 0;
};

}  // namespace engine::purchasing
