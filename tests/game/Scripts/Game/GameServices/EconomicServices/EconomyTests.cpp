/*
 * Checks how damage, knock-outs and levels turn into coins, using the real currency, economics and
 * KO services over the shipped records. A hit goes first to the KO service, which counts weapons
 * and repeated levels, and then to the economics service, which pays through the currency service.
 * Each soft coin payment is caught as a change in one list, which tests clear before the step they
 * measure. The remaining tests cover the special offer's conditions, the currency events, the KO
 * grades and the level counter, all driven by the same player context.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/CurrencyService.h"
#include "game/Scripts/Game/GameServices/EconomicServices/EconomicsService.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenSpecialOfferPredicate.h"
#include "tests/game/Scripts/Game/GameServices/BoutFixture.h"

namespace {

using Game::BusinessLogic::Descriptions::KoDescriptions::TobbleKoType;
using Game::BusinessLogic::Models::SimpleResourceType;
using Game::GameServices::CurrencyServices::CurrencyService;
using Game::GameServices::CurrencyServices::ICurrencyService;
using Game::GameServices::EconomicServices::EconomicsService;
using Game::GameServices::EconomicServices::IEconomicsService;
using Game::GameServices::KoServices::KoService;
using Game::GameServices::LevelServices::LevelService;

// The real economics, currency and KO services over the shipped records: "Finger" pays hitReward
// 20 and killReward 50; hit points 100, 120, 140, ... by level; both coefficient tables [1, 1.5, 2].
class EconomyTest : public BoutTests::BoutFixture {
protected:
    void SetUp() override {
        BoutFixture::SetUp();
        currency = Register<ICurrencyService>(std::make_shared<CurrencyService>());
        economics = Register<IEconomicsService>(std::make_shared<EconomicsService>());
        ko = Register<KoService>(std::make_shared<KoService>());
        finger = BoutTests::Configs().WeaponsConfigsContainer()->GetConfig("Finger");
        // Collects the amount of each change, not the resulting balance. Tests can then check a
        // single payment without knowing what was earned before it.
        currency->OnSmallTokenAmountChanged().Add([this](float change) { changes.push_back(change); });
    }

    // The damage relay, then the hit's coins, as the damage controller orders them.
    void Hit(float damage, const std::string& weapon = "Finger") {
        // The KO service has to see the weapon first, because its repeat count feeds the
        // coefficient of the payment that follows. At level 4 after level 3 the very first hit
        // already pays 1.5 times.
        ko->OnTobbleDamaged(weapon, nullptr);
        economics->CalculateHitCoins(weapon, finger, damage);
    }
    void SetLevel(int level) {
        context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel")->SetLevel(level);
    }

    std::shared_ptr<CurrencyService> currency;
    std::shared_ptr<EconomicsService> economics;
    std::shared_ptr<KoService> ko;
    std::shared_ptr<BoutTests::D::WeaponDescriptions::WeaponConfig> finger;
    std::vector<float> changes;
};

TEST_F(EconomyTest, AHitPaysItsClampedShareOfTheLevelsHitPoints) {
    struct Case {
        int level;
        float damage;
        float coins;
    };
    for (const Case& c : std::vector<Case>{{0, 10.0f, 2.0f},       // 10 / 100 x 20
                                           {0, 100.0f, 20.0f},     // a whole bar
                                           {0, 200.0f, 20.0f},     // twice the bar pays as one
                                           {0, -5.0f, 0.0f},       // negative damage pays nothing
                                           {2, 70.0f, 10.0f},      // 70 / 140 x 20
                                           {9, 100.0f, 10.0f}}) {  // past the list: 200 hit points
        SetLevel(c.level);
        changes.clear();
        // Called directly and not through Hit, so the KO service never learns of the weapon and
        // the repeat coefficient stays at 1.
        economics->CalculateHitCoins("Finger", finger, c.damage);
        // Exactly one change is raised per hit, even when the payment is 0 as in the row with
        // negative damage.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FLOAT_EQ(changes[0], c.coins) << "level " << c.level << ", damage " << c.damage;
    }
}

TEST_F(EconomyTest, RepeatedLevelsRaiseTheHitCoefficientAndAGapResetsIt) {
    // Levels 3, 4, 5, 6 pay 1, 1.5, 2, 2 of 20 for a whole bar; level 8 after a gap pays 1 again;
    // a second hit in the same level and a hit at a lower level keep the count.
    std::vector<std::pair<int, float>> rows{{3, 20.0f}, {4, 30.0f}, {5, 40.0f}, {6, 40.0f},
                                            {6, 40.0f}, {2, 40.0f}, {8, 20.0f}};
    // Damage of 1000 exceeds the hit points of every level used, so the share is clamped to 1 and
    // only the coefficient varies: 20 x 1.5 = 30 at level 4. Level 6 is the third repeat, beyond
    // the table's last entry, and stays at 2.
    for (const auto& [level, coins] : rows) {
        SetLevel(level);
        changes.clear();
        Hit(1000.0f);
        EXPECT_FLOAT_EQ(changes.at(0), coins) << "level " << level;
    }
    // The gap before level 8 has set the count back to 0. An unknown weapon also answers 0, so the
    // result does not tell the two apart.
    EXPECT_EQ(ko->GetCountLevelsOfRepeatWeapon("Finger"), 0);
    EXPECT_EQ(ko->GetCountLevelsOfRepeatWeapon("Never used"), 0);
}

TEST_F(EconomyTest, AKnockOutPaysFiveWithoutTheMultiplierAndTheWeightedSumWithIt) {
    // Both passes share one player and one set of services. The second pass therefore also shows
    // that the first KO closed its bout, since its total begins again from zero.
    for (const bool doubled : {false, true}) {
        if (doubled) {
            economics->AddKoDoubleMultiplicator();
        }
        EXPECT_EQ(economics->HasKoMultiplicator(), doubled);
        // The balance carries over between the passes, so each is judged by the difference.
        const float before = Coins();
        Hit(80.0f);  // 16 coins; a raw KO sum of 0.8 x 50 = 40
        economics->CalculateKillCoins();
        // The total reward is the hit coins plus the raw KO sum, 16 + 40 = 56. It ignores both the
        // minimum payment and the multiplier, so it is the same in both passes.
        EXPECT_FLOAT_EQ(economics->LastSoftCoinTotalReward(), 56.0f);
        // Without the multiplier the KO pays 5, and 16 + 5 = 21. With it the sum is doubled, and
        // 16 + 40 x 2 = 96.
        EXPECT_FLOAT_EQ(Coins() - before, doubled ? 96.0f : 21.0f);
    }
    // The first hit after the KO starts a new bout.
    Hit(10.0f);
    // 10 / 100 x 20 = 2, with nothing left over from the 56 of the bout before.
    EXPECT_FLOAT_EQ(economics->LastSoftCoinTotalReward(), 2.0f);
}

TEST_F(EconomyTest, TheKoSumCoversEveryWeaponSinceTheLastKoAndThePaymentIsCapped) {
    // A multiplier of this size lifts the KO sum of 40 far above the cap, so the payment below
    // shows the cap itself.
    context->GetChild<Game::BusinessLogic::Models::SimpleResourceCollection>("SimpleResources")
        ->AddKoMultiplicator("Soft", 1.0e9f);
    Hit(50.0f);
    Hit(30.0f, "Walls");  // the walls' own record has no rewards of its own here: the config passed wins
    // Drops the two hit payments, so that the only entry left is that of the KO.
    changes.clear();
    economics->CalculateKillCoins();
    ASSERT_EQ(changes.size(), 1u);
    // The cap is 2 to the 31st power, a value that a float holds exactly.
    EXPECT_FLOAT_EQ(changes[0], 2147483648.0f);
    // The hits pay 10 and 6 coins. The KO sum takes both weapons, 0.5 x 50 + 0.3 x 50 = 40, and is
    // reported before the multiplier and the cap are applied.
    EXPECT_FLOAT_EQ(economics->LastSoftCoinTotalReward(), 16.0f + 40.0f);
}

// The weapon tab's special offer over the shipped record and a fresh save: the first evaluation switches
// its cell on; the double-KO purchase takes it away. The service never lists it.
TEST_F(EconomyTest, TheMenuSpecialOfferNeedsItsCellAndNoKoMultiplierAndIsListedNowhere) {
    namespace OS = Game::GameServices::OfferServices;
    using Game::BusinessLogic::Models::OfferType;
    OS::OfferService offers;
    offers.Initialize();
    const auto entry = BoutTests::Configs().OffersConfigsContainer()->OfferConfigs()[OfferType::SpecialOffer];
    const auto cell = context->GetChild<Game::BusinessLogic::Models::OfferCollection>("Player", "Offers")
                          ->TryGetChild("SpecialOffer");
    // Stops the test here if the save has no such cell, because the lines below read through the
    // pointer.
    ASSERT_NE(cell, nullptr);
    OS::Predicates::MenuScreenSpecialOfferPredicate special(
        offers, entry, cell, context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel"));
    EXPECT_EQ(special.OfferType(), OfferType::SpecialOffer);
    EXPECT_EQ(special.Priority(), entry->Priority());
    EXPECT_FALSE(cell->CellActivated);
    // Check is more than a query: it switches the cell on as a side effect, which is why
    // CellActivated is read both before and after it.
    EXPECT_TRUE(special.Check());
    EXPECT_TRUE(cell->CellActivated) << "the cooldown since the earliest date has run out";
    EXPECT_NE(offers.GetMenuScreenWeaponTabOffer(), OfferType::SpecialOffer);
    economics->AddKoDoubleMultiplicator();
    EXPECT_FALSE(special.Check());
    // The cell stays on, so the refusal just above comes from the KO multiplier and not from the
    // cell.
    EXPECT_TRUE(cell->CellActivated);
}

TEST_F(EconomyTest, CurrencyEventsFollowTheChangeAndIgnoreOtherTypes) {
    std::vector<std::string> events;
    // The handlers hold the local list by reference and stay attached to the fixture's service, so
    // tokens may be added only while this test body is running.
    currency->OnBigTokenAmountChanged().Add(
        [&](float change) { events.push_back("big " + std::to_string(int(change))); });
    currency->OnTokenAdded().Add([&](SimpleResourceType type, float balance) {
        events.push_back("added " + std::to_string(int(type)) + " " + std::to_string(int(balance)));
    });
    currency->AddToken(7.0f, SimpleResourceType::Hard);
    // Weapon and Coupon amounts pass without an entry from either handler.
    currency->AddToken(5.0f, SimpleResourceType::Weapon);
    currency->AddToken(5.0f, SimpleResourceType::Coupon);
    currency->AddToken(3.0f, SimpleResourceType::Soft);
    // For Hard the change event comes before the added event. The first number after "added" is
    // the type, 1 for Hard and 0 for Soft. Soft has no "big" entry, as its changes go to the
    // fixture's own list.
    EXPECT_EQ(events, (std::vector<std::string>{"big 7", "added 1 7", "added 0 3"}));
    EXPECT_FLOAT_EQ(currency->BigTokenAmount(), 7.0f);
    EXPECT_FLOAT_EQ(currency->SmallTokenAmount(), 3.0f);

    events.clear();
    changes.clear();
    try {
        // 3 - 4 would leave -1. The call raises before any event is sent and before the balance is
        // altered, so listeners never hear of a refused change.
        currency->AddToken(-4.0f, SimpleResourceType::Soft);
        FAIL() << "a balance below 0 was accepted";
    } catch (const engine::Exception& error) {
        EXPECT_STREQ(error.what(), "The value cannot be less than 0");
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(currency->SmallTokenAmount(), 3.0f);
}

TEST_F(EconomyTest, TheGradeCountsTheWeaponsOfTheCurrentCharacter) {
    struct Case {
        int weapons;
        TobbleKoType grade;
    };
    // No weapon at all still grades as Ko, the same as one. The rows for 4 and 5 sit on either
    // side of the step from AwesomeKo to ExtremeKo.
    for (const Case& c : std::vector<Case>{{0, TobbleKoType::Ko},
                                           {1, TobbleKoType::Ko},
                                           {4, TobbleKoType::AwesomeKo},
                                           {5, TobbleKoType::ExtremeKo},
                                           {9, TobbleKoType::UltimateKo}}) {
        // Announces a new character, with null for both arguments, so that the weapons below are
        // counted for it.
        ko->OnCharacterSpawned(nullptr, nullptr);
        for (int i = 0; i < c.weapons; ++i) {
            // Each weapon hits twice under the same name, which shows that distinct names are
            // counted and not hits.
            ko->OnTobbleDamaged("Weapon" + std::to_string(i), nullptr);
            ko->OnTobbleDamaged("Weapon" + std::to_string(i), nullptr);
        }
        EXPECT_EQ(ko->GetCountWeapons(), c.weapons);
        EXPECT_EQ(ko->GetKoType(), c.grade) << c.weapons << " weapons";
    }
}

TEST_F(EconomyTest, TheLevelServiceCountsLevelChangesAndDrivesTheHitPoints) {
    LevelService levels;
    levels.Initialize();
    auto level = context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel");
    level->IncreaseLevel();
    level->SetLevel(4);
    // The counter goes up by one per change, not by the levels gained: the step from 1 to 4 counts
    // once, giving 2 in total.
    EXPECT_EQ(levels.LevelCountForCoupon(), 2);
    const auto health = BoutTests::Configs().CharacterConfigsContainer()->CharacterHealthConfig().Get();
    // The hit points follow the player's current level: 100 + 4 x 20 = 180.
    EXPECT_EQ(health->HitPoints(), 180);
    levels.ResetLevelForCoupon();
    EXPECT_EQ(levels.LevelCountForCoupon(), 0);
}

}  // namespace
