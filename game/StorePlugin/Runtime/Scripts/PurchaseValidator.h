#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "engine/platform/purchasing/ReceiptValidator.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseValidationState.h"

namespace Modules::Store {

// Checks a purchased product's receipt on the device against the store's key and the application
// identifier. A receipt counts only when it is genuine and holds a purchase of that very product.
class PurchaseValidator {
public:
    PurchaseValidator();

    static bool IsValidationSupported();
    General::Abstraction::PurchaseValidationState GetPurchaseValidationState(
        const std::shared_ptr<engine::purchasing::Product>& product) const;

private:
    std::optional<engine::purchasing::ReceiptValidator> validator;
};

}  // namespace Modules::Store
