#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"

namespace TobbleTestSupport {

// The offers' store: a price is "P:" and the purchase id; purchases are recorded and wait until the
// test answers them with Complete.
class StandInOfferStore final : public Ui::Popups::OfferPopups::OfferStore {
public:
    std::string GetPrice(const std::string& purchaseId) override { return "P:" + purchaseId; }
    void PurchaseItem(const std::string& purchaseId, engine::Delegate<void(bool)> callback) override {
        purchases.push_back(purchaseId);
        pending.push_back(std::move(callback));
    }
    // Answers every waiting purchase.
    void Complete(bool success) {
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks) {
            callback(success);
        }
    }

    std::vector<std::string> purchases;
    std::vector<engine::Delegate<void(bool)>> pending;
};

}  // namespace TobbleTestSupport
