/*
 * Answers the store's questions about attribution and forwards its purchases, all through static
 * functions, so the object holds no state and several instances would give the same answers.
 */
#include "game/AdjustPlugin/Runtime/Scripts/PurchaseAnalyticsImplementor.h"

#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"

namespace Modules::Adjust {

std::string PurchaseAnalyticsImplementor::AdjustUserId() const {
    return ZkAdjustManager::GetAdjustUID();
}

std::string PurchaseAnalyticsImplementor::AdjustAppToken() const {
    return ZkAdjustSettings::AppToken();
}

void PurchaseAnalyticsImplementor::LogAdjustPurchase(
    const General::Abstraction::PurchaseData& purchaseParameters) {
    ZkAdjustManager::LogPurchase(purchaseParameters);
}

}  // namespace Modules::Adjust
