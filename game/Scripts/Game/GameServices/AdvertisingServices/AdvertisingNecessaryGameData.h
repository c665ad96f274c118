#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"

namespace Modules::General::Abstraction {
class IStoreManager;
class IPurchaseItemResult;
class IRestorePurchasesResult;
}  // namespace Modules::General::Abstraction

namespace Game::GameServices::AdvertisingServices {

// The facts about the player that the ad manager asks for, and the event by which it learns that
// the purchases changed (after every purchase result, failed ones included, and every restore).
class AdvertisingNecessaryGameData : public Modules::General::Abstraction::IAdvertisingNecessaryInfo {
public:
    AdvertisingNecessaryGameData() = default;
    ~AdvertisingNecessaryGameData() override;
    AdvertisingNecessaryGameData(const AdvertisingNecessaryGameData&) = delete;
    AdvertisingNecessaryGameData& operator=(const AdvertisingNecessaryGameData&) = delete;

    bool IsSubscriptionActive() const override;
    // The purchases service's no-ads purchase (INoAdsPurchase); false until the start-up
    // registered its bridge.
    bool IsNoAdsActive() const override;
    engine::Event<>& OnPurchasesListUpdate() override { return onPurchasesListUpdate; }
    bool IsPersonalDataDeleted() const override { return false; }
    engine::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect; }
    int CurrentPlayerLevel() const override;
    engine::Event<int>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }

    // Listens to the registered store manager's purchase and restore results; nothing without one.
    void InitListeners();
    void ZkPrivacyManager_OnPersonalDataDeletingDetect() { onPersonalDataDeletingDetect.Invoke(); }

private:
    void OnPurchase(const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>&);
    void OnRestore(const std::shared_ptr<Modules::General::Abstraction::IRestorePurchasesResult>&);

    engine::Event<> onPurchasesListUpdate;
    engine::Event<> onPersonalDataDeletingDetect;
    engine::Event<int> onPlayerLevelUpdate;
    std::shared_ptr<Modules::General::Abstraction::IStoreManager> storeManager;
};

}  // namespace Game::GameServices::AdvertisingServices

ENGINE_REGISTER_TYPE(Game::GameServices::AdvertisingServices::AdvertisingNecessaryGameData,
                     "Game.GameServices.AdvertisingServices", "AdvertisingNecessaryGameData",
                     Modules::General::Abstraction::IAdvertisingNecessaryInfo);
