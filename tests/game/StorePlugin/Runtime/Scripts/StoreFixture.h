#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/IAdvertisingIdentifier.h"
#include "game/StorePlugin/Runtime/Scripts/StoreAnalyticsHelper.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/StoreManager.h"
#include "game/StorePlugin/Runtime/Scripts/StoreSettings.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace StoreTesting {

namespace A = Modules::General::Abstraction;
using Modules::Store::StoreManager;

// An advertising identifier that answers at once.
class FixedAdvertisingId final : public Modules::General::Utilities::IAdvertisingIdentifier {
public:
    void GetAdvertisingIdentifier(engine::Delegate<void(const std::string&)> callback, bool) override {
        // Calls back before returning, so a caller must be ready for the answer within its own
        // call. An empty delegate is accepted.
        if (callback) {
            callback(id);
        }
    }
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int, bool) override {
        return engine::Task<std::string>::FromResult(id);
    }
    std::string id = "ad-0f3c9e";
};

// Attribution that records the purchases it is given and has a user id.
class RecordingAttribution final : public A::IPurchaseAnalytics {
public:
    // Reads the field on each call, so a test can clear or change userId while a manager is
    // running.
    std::string AdjustUserId() const override { return userId; }
    std::string AdjustAppToken() const override { return "app-token-77"; }
    void LogAdjustPurchase(const A::PurchaseData& data) override { logged.push_back(data); }
    std::string userId = "attr-5d1e";
    // Copies in the order of the calls, still readable after the manager is gone.
    std::vector<A::PurchaseData> logged;
};

// A device with the desktop store in the purchasing slot (callbacks on the main thread), the
// shipped-like catalogue of a pack, the no-ads item and a weekly subscription, and a store manager.
class StoreFixture : public NetworkTesting::NetworkServicesFixture {
protected:
    // Serves both as the store's package name and as the prefix of its product ids.
    static constexpr const char* App = "com.tobble.game";

    void SetUp() override {
        NetworkServicesFixture::SetUp();
        Modules::General::DataStateService::ResetInstance();
        Modules::General::DeviceInfo::ResetCache();
        // Comes before MakeStore, which registers the new store with StoreUtilities. The base
        // SetUp has to run earlier still, because it provides the server whose address is used
        // next.
        Modules::Store::StoreUtilities::Reset();
        Modules::Store::StoreAnalyticsHelper::SetServerBaseAddressOverride(server.Url());
        MakeStore();
    }
    void TearDown() override {
        // The manager goes before the store it works with, and the store finishes its pending work
        // before it is released. The check covers a SetUp that stopped before creating a store.
        manager.reset();
        if (store) {
            store->WaitIdle();
        }
        store.reset();
        Modules::Store::StoreUtilities::Reset();
        // These overrides are static and would otherwise carry over into the next test.
        Modules::Store::StoreAnalyticsHelper::SetServerBaseAddressOverride(std::nullopt);
        Modules::Store::StoreAnalyticsHelper::SetRequestTimeoutOverride(std::nullopt);
        Modules::General::DataStateService::ResetInstance();
        NetworkServicesFixture::TearDown();
    }

    // The manager knows items by short id, the store by full id: "tobble.noads" becomes
    // "com.tobble.game.iap.tobble.noads".
    static std::string ProductId(const std::string& id) { return std::string(App) + ".iap." + id; }

    // A new store over the same data folder, as at the next launch.
    void MakeStore() {
        // Both stores use the same folder, so the old one must finish before the new one opens it.
        if (store) {
            store->WaitIdle();
        }
        engine::purchasing::DesktopStoreOptions options;
        options.packageName = App;
        options.storeName = storeName;
        // Moves the store's callbacks to the main thread, where they wait until the test runs
        // frames.
        options.dispatch = [](std::function<void()> call) { engine::MainThreadQueue::Post(std::move(call)); };
        store = std::make_shared<engine::purchasing::DesktopStore>(std::move(options));
        for (const auto& [id, price] : std::vector<std::pair<std::string, double>>{
                 {"tobble.coins500", 1.99}, {"tobble.noads", 2.99}, {"tobble.subscription.weekly", 4.99}}) {
            engine::purchasing::ProductMetadata metadata;
            // to_string(1.99) gives "1.990000", and its first four characters make "$1.99". This
            // holds for prices below 10 only: 12.99 would turn into "$12.9".
            metadata.localizedPriceString = "$" + std::to_string(price).substr(0, 4);
            metadata.localizedTitle = id;
            metadata.isoCurrencyCode = "USD";
            metadata.localizedPrice = price;
            store->SetProductMetadata(ProductId(id), metadata);
        }
        // ISO 8601 durations of one week and three days.
        store->SetSubscriptionPeriod(ProductId("tobble.subscription.weekly"), "P1W", "P3D");
        // Done last, so the store enters the slot with its prices and subscription period already
        // set.
        Modules::Store::StoreUtilities::SetPurchasingModule(store);
    }

    static std::shared_ptr<Modules::Store::StoreSettings> Settings() {
        auto settings = std::make_shared<Modules::Store::StoreSettings>();
        auto entry = [](std::string id, int tier, engine::purchasing::ProductType type,
                        A::SubscriptionType sub) {
            Modules::Store::StoreItemSettings item;
            item.id = std::move(id);
            item.priceTier = tier;
            item.itemType = type;
            item.subscriptionType = sub;
            return item;
        };
        using engine::purchasing::ProductType;
        // The ids must match those in MakeStore, which supplies price and title for each of them.
        settings->storeItemsSettings = {
            entry("tobble.coins500", 2, ProductType::Consumable, A::SubscriptionType::None),
            entry("tobble.noads", 3, ProductType::NonConsumable, A::SubscriptionType::None),
            entry("tobble.subscription.weekly", 5, ProductType::Subscription, A::SubscriptionType::Weekly)};
        return settings;
    }

    // A manager started on the current store; waits until the store is ready unless offline.
    void Start(bool waitReady = true) {
        // Replaces any earlier manager. A failed ASSERT leaves only this function, not the calling
        // test, which then carries on with a manager that is not ready.
        manager = std::make_shared<StoreManager>();
        ASSERT_EQ(manager->Initialize(Settings(), advertising, nullptr, attribution, nullptr), "");
        if (waitReady) {
            ASSERT_TRUE(Until([&] { return manager->IsInitialized(); }));
        }
    }

    // Buys an item and waits for the callback; `answer` is what the callback answers.
    std::shared_ptr<A::IPurchaseItemResult> Buy(const std::string& id, bool answer = true,
                                                const std::string& placement = "shop") {
        std::shared_ptr<A::IPurchaseItemResult> got;
        manager->PurchaseItem(id,
                              A::IStoreManager::PurchaseCallback(
                                  [&got, answer](const std::shared_ptr<A::IPurchaseItemResult>& result) {
                                      got = result;
                                      return answer;
                                  }),
                              placement, {});
        // ASSERT needs a void function, so a timeout is recorded with EXPECT and the caller
        // receives null.
        EXPECT_TRUE(Until([&] { return got != nullptr; }));
        Settle();
        return got;
    }
    // Lets the store and the main thread finish what they started.
    void Settle() {
        // Three steps, because work passes back and forth: the store finishes and posts callbacks,
        // the frames run them, and those may give the store new work, such as confirming a
        // purchase.
        store->WaitIdle();
        Frames(std::chrono::milliseconds(30));
        store->WaitIdle();
    }
    // The loop does not stop at the first match, so the last listed transaction of the product
    // decides. The result is empty if there is none.
    std::string TransactionState(const std::string& id) const {
        std::string state;
        for (const auto& transaction : store->Transactions()) {
            if (transaction.productId == ProductId(id)) {
                state = transaction.state;
            }
        }
        return state;
    }

    // Declared before the store and the manager, so it is destroyed after them.
    engine::test::ScratchDataFolder data;
    // Read by MakeStore, so a derived fixture that wants another store sets it before calling this
    // SetUp.
    std::string storeName = "GooglePlay";
    std::shared_ptr<engine::purchasing::DesktopStore> store;
    std::shared_ptr<FixedAdvertisingId> advertising = std::make_shared<FixedAdvertisingId>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    // Null until Start is called.
    std::shared_ptr<StoreManager> manager;
};

}  // namespace StoreTesting
