/*
 * Declares a purchase analytics service without fields of its own, together with the attribute
 * that places it in the initialization queue under its interface type.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalytics.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::Adjust {

// Purchase attribution for the store, through the attribution manager (queue order -7500).
class PurchaseAnalyticsImplementor : public General::Abstraction::IPurchaseAnalytics {
public:
    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            -7500, General::Ioc::TypeOf<General::Abstraction::IPurchaseAnalytics>());
    }

    // The SDK's current id, or the one kept in the preferences when the SDK has none.
    std::string AdjustUserId() const override;
    std::string AdjustAppToken() const override;
    // A purchase is dropped with a logged error when no token is configured for the purchase
    // event.
    void LogAdjustPurchase(const General::Abstraction::PurchaseData& purchaseParameters) override;
};

}  // namespace Modules::Adjust

ENGINE_REGISTER_TYPE(Modules::Adjust::PurchaseAnalyticsImplementor, "Modules.Adjust",
                     "PurchaseAnalyticsImplementor", Modules::General::Abstraction::IPurchaseAnalytics);
