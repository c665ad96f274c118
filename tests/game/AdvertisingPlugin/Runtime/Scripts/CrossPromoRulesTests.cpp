#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/TimeSpan.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/AdvertisingFixture.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/FakeCrossPromoService.h"

namespace AdvertisingTesting {
namespace {

using Modules::CrossPromo::CrossPromoAbTestData;

// The ad manager over the mediation-like service "first" and a cross-promotion service, with the
// interstitial delay off so that only the cross-promotion rules decide who serves.
class CrossPromoRulesTest : public AdvertisingFixture {
protected:
    void SetUp() override {
        AdvertisingFixture::SetUp();
        data->interstitialDelay = 0.0F;
        first->interstitial->ready = true;
    }
    void StartWith(std::shared_ptr<A::IAdvertisingAbTestData> crossPromoData) {
        std::vector<std::shared_ptr<A::IAdvertisingAbTestData>> abData{data};
        if (crossPromoData) {
            abData.push_back(crossPromoData);
        }
        Start({first, crossPromo}, abData);
    }
    // Asks for one interstitial, answers its show and close, and says who served it.
    std::string ShowOne() {
        const auto mediationShows = first->interstitial->shows.size();
        const int crossShows = crossPromo->module->shows;
        manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
        if (crossPromo->module->shows != crossShows) {
            crossPromo->module->Invoke_OnAdShow(Result::Success, 0, "", "promo");
            crossPromo->module->Invoke_OnAdHide(Result::Success, "", "promo");
            return "x";
        }
        if (first->interstitial->shows.size() != mediationShows) {
            first->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
            first->interstitial->Invoke_OnAdHide(Result::Success, "", "unit");
            return "m";
        }
        return "-";
    }
    std::string ShowMany(int count) {
        std::string served;
        for (int i = 0; i < count; ++i) {
            served += ShowOne();
        }
        return served;
    }

    std::shared_ptr<FakeCrossPromoService> crossPromo = std::make_shared<FakeCrossPromoService>();
};

// The defaults (first 4, offset 4, three a day): the 4th, 8th and 12th interstitials are
// cross-promotion ones, the 16th is not (the day's limit) until a day and a second after the
// window's first show; the shows count as interstitials (mute, unmute, count).
TEST_F(CrossPromoRulesTest, TheDefaultsOfferEveryFourthInterstitialUpToThreeADay) {
    StartWith(std::make_shared<CrossPromoAbTestData>());
    EXPECT_EQ(ShowMany(16), "mmmxmmmxmmmxmmmm");
    EXPECT_EQ(manager->InterstitialTimesShown(), 16);
    clock.Step(engine::TimeSpan::FromSeconds(86401));
    EXPECT_EQ(ShowMany(4), "mmmx") << "the window ended: the count starts again";
}

// t = shown + 1 - first: none before the first; offset 0 only at t = 0, -1 at every one.
TEST_F(CrossPromoRulesTest, TheOffsetRuleCountsFromTheFirstCrossPromotion) {
    struct Case {
        int first;
        int offset;
        int maxPerDay;
        const char* served;
    };
    for (const Case& c : {Case{2, 3, 10, "mxmmxmmx"}, Case{3, 0, 10, "mmxmmmmm"}, Case{1, -1, 10, "xxxxxxxx"},
                          Case{1, 1, 2, "xxmmmmmm"}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", offset " << c.offset);
        // A fresh manager and services; a new day, so the stored daily count starts again.
        manager = std::make_unique<Modules::Advertising::AdvertisingManager>();
        first = std::make_shared<FakeAdService>("first");
        first->interstitial->ready = true;
        crossPromo = std::make_shared<FakeCrossPromoService>();
        clock.Step(engine::TimeSpan::FromDays(2));
        auto config = std::make_shared<CrossPromoAbTestData>();
        config->SetxPromoFirstInterstitialShowNumber(c.first);
        config->SetxPromoIntersititalPresentationOffset(c.offset);
        config->SetxPromoInterstitialMaxPerDay(c.maxPerDay);
        StartWith(config);
        EXPECT_EQ(ShowMany(8), c.served);
    }
}

// Without cross-promotion A/B data the placement is refused at its data test, before any rule
// reads the data (whose getter throws), and interstitials are served as before.
TEST_F(CrossPromoRulesTest, WithoutItsDataTheCrossPromotionPlacementIsRefusedUnread) {
    StartWith(nullptr);
    EXPECT_THROW(manager->CrossPromoAdvertisingAbTestData(), std::logic_error);
    EXPECT_FALSE(manager->IsCrossPromoAvailable());
    EXPECT_EQ(ShowMany(5), "mmmmm");
    EXPECT_EQ(crossPromo->module->shows, 0);
}

// A cross-promotion on screen holds every module back; the subscription screen reaches the module.
TEST_F(CrossPromoRulesTest, ACrossPromotionOnScreenBlocksEveryModule) {
    auto config = std::make_shared<CrossPromoAbTestData>();
    config->SetxPromoFirstInterstitialShowNumber(1);
    StartWith(config);
    first->rewarded->ready = true;
    first->banner->ready = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    ASSERT_EQ(crossPromo->module->shows, 1);
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"));
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
    crossPromo->module->Invoke_OnAdShow(Result::Success, 0, "", "promo");
    crossPromo->module->Invoke_OnAdHide(Result::Success, "", "promo");
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));

    manager->SetIsSubscriptionShowing(true);
    EXPECT_TRUE(crossPromo->module->popup);
    manager->LockAd(AdModule::Interstitial, "test");
    EXPECT_FALSE(manager->IsCrossPromoInterstitialAvailable("Default"));
}

}  // namespace
}  // namespace AdvertisingTesting
