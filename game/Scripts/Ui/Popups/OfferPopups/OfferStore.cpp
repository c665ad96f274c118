/*
 * Connects offer popups to the purchases service, looking the service up on every call instead of
 * keeping it. A missing service yields a placeholder price or a failed purchase, so popups need no
 * check of their own.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/RegisteredOrShipped.h"

namespace Ui::Popups::OfferPopups {

std::string OfferStore::GetPrice(const std::string& purchaseId) {
    const auto purchases = Game::GameServices::GameServicesHub::PurchasesService();
    return purchases ? purchases->GetPrice(purchaseId) : std::string("$");
}

void OfferStore::PurchaseItem(const std::string& purchaseId, engine::Delegate<void(bool)> callback) {
    const auto purchases = Game::GameServices::GameServicesHub::PurchasesService();
    if (!purchases) {
        engine::Log::Error("[OfferStore] no purchases service: " + purchaseId + " is not bought");
        // The answer is given before PurchaseItem returns, so callers must be ready for a callback
        // that runs immediately.
        callback(false);
        return;
    }
    purchases->PurchaseItem(purchaseId, std::move(callback), std::string());
}

OfferStore& OfferStore::Current() {
    return Game::GameServices::RegisteredOrShipped<OfferStore>();
}

}  // namespace Ui::Popups::OfferPopups
