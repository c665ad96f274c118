#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"

namespace Modules::General::Abstraction {
class IStoreManager;
class IStatisticsManager;
class IPurchaseItemResult;
class IRestorePurchasesResult;
}  // namespace Modules::General::Abstraction

namespace Modules::Advertising {

// The default provider of game facts over the registered store manager and statistics manager.
// Each is looked up on every read until one is found; the first read that finds it subscribes to
// its purchase, restore and level events, so changes before that are not relayed. Without them the
// answers are false, false and -1. Main thread.
class AdsNecessaryInfoServiceImplementation final : public General::Abstraction::IAdvertisingNecessaryInfo {
public:
    explicit AdsNecessaryInfoServiceImplementation(std::string identifier);
    ~AdsNecessaryInfoServiceImplementation() override;
    AdsNecessaryInfoServiceImplementation(const AdsNecessaryInfoServiceImplementation&) = delete;
    AdsNecessaryInfoServiceImplementation& operator=(const AdsNecessaryInfoServiceImplementation&) = delete;

    bool IsSubscriptionActive() const override;
    bool IsNoAdsActive() const override;
    engine::Event<>& OnPurchasesListUpdate() override { return onPurchasesListUpdate; }
    // This provider never learns of a deletion of personal data.
    bool IsPersonalDataDeleted() const override { return false; }
    engine::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect; }
    int CurrentPlayerLevel() const override;
    engine::Event<int>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }

private:
    std::shared_ptr<General::Abstraction::IStoreManager> StoreManager() const;
    std::shared_ptr<General::Abstraction::IStatisticsManager> StatisticsManager() const;
    void OnPurchaseComplete(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result);
    void OnRestorePurchasesComplete(
        const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>& result);
    void OnCurrentLevelChanged(int level);

    std::string noAdsIdentifier;
    // Found lazily from const reads, hence mutable.
    mutable std::shared_ptr<General::Abstraction::IStoreManager> storeManager;
    mutable std::shared_ptr<General::Abstraction::IStatisticsManager> statisticsManager;
    engine::Event<> onPurchasesListUpdate;
    engine::Event<> onPersonalDataDeletingDetect;
    engine::Event<int> onPlayerLevelUpdate;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::AdsNecessaryInfoServiceImplementation, "Modules.Advertising",
                     "AdsNecessaryInfoServiceImplementation",
                     Modules::General::Abstraction::IAdvertisingNecessaryInfo);
