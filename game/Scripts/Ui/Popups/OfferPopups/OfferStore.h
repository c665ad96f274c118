#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"

namespace Ui::Popups::OfferPopups {

// What the offer popups ask of the store: a price text and a purchase. The default forwards to the
// game's purchases service; a test registers a stand-in derived from it under OfferStore to answer
// purchases itself.
class OfferStore {
public:
    virtual ~OfferStore() = default;

    // PurchasesService.GetPrice of the item ("$" without a purchases service).
    virtual std::string GetPrice(const std::string& purchaseId);
    // PurchasesService.PurchaseItem with no placement (the service shows the loader or the
    // no-internet popup); without a purchases service the callback hears false.
    virtual void PurchaseItem(const std::string& purchaseId, engine::Delegate<void(bool)> callback);

    static OfferStore& Current();
};

}  // namespace Ui::Popups::OfferPopups
