#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Popups::OfferPopups {

namespace {
std::shared_ptr<OfferStore>& Slot() {
    static std::shared_ptr<OfferStore> store = std::make_shared<OfferStore>();
    return store;
}
}  // namespace

std::string OfferStore::GetPrice(const std::string& purchaseId) {
    const auto purchases = Game::GameServices::GameServicesHub::PurchasesService();
    return purchases ? purchases->GetPrice(purchaseId) : std::string("$");
}

void OfferStore::PurchaseItem(const std::string& purchaseId, engine::Delegate<void(bool)> callback) {
    const auto purchases = Game::GameServices::GameServicesHub::PurchasesService();
    if (!purchases) {
        engine::Log::Error("[OfferStore] no purchases service: " + purchaseId + " is not bought");
        callback(false);
        return;
    }
    purchases->PurchaseItem(purchaseId, std::move(callback), std::string());
}

OfferStore& OfferStore::Current() {
    return *Slot();
}

void OfferStore::Replace(std::shared_ptr<OfferStore> store) {
    Slot() = store ? std::move(store) : std::make_shared<OfferStore>();
}

}  // namespace Ui::Popups::OfferPopups
