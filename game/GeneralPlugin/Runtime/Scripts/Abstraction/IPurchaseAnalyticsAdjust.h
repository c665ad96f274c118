/*
 * Declares the purchase attribution calls: two identity strings to read and one call that logs a
 * PurchaseData. IPurchaseAnalytics derives from this interface virtually, so classes that combine
 * such virtual paths hold a single base subobject.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"

namespace Modules::General::Abstraction {

// Purchase attribution through the attribution back-end.
class IPurchaseAnalyticsAdjust {
public:
    virtual ~IPurchaseAnalyticsAdjust() = default;

    virtual std::string AdjustUserId() const = 0;
    virtual std::string AdjustAppToken() const = 0;
    virtual void LogAdjustPurchase(const PurchaseData& purchaseParameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPurchaseAnalyticsAdjust, "Modules.General.Abstraction",
                     "IPurchaseAnalyticsAdjust");
