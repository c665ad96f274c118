#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalytics.h"

namespace Modules::Store {

// Stands in for a missing purchase-attribution service: empty ids, purchases not logged.
class PurchaseAnalyticsDummy final : public General::Abstraction::IPurchaseAnalytics {
public:
    std::string AdjustUserId() const override { return {}; }
    std::string AdjustAppToken() const override { return {}; }
    void LogAdjustPurchase(const General::Abstraction::PurchaseData&) override {}
};

}  // namespace Modules::Store
