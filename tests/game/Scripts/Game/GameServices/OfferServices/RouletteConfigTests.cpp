/*
 * Checks the roulette record: how an item is drawn by weight, what amount it pays, what a level
 * with a fixed item changes, and which records are refused on reading. A test either reads JSON
 * text through Use or fills the record directly, which bypasses the checks made on reading. The
 * answers also depend on the level, the subscription flag and the fragment weapons, which the
 * fixture registers and the test changes between calls. Draws come from the engine's shared random
 * generator, seeded in SetUp.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"
#include "tests/game/Scripts/Game/GameServices/OfferServices/OfferServiceFixture.h"

namespace {

namespace D = Game::BusinessLogic::Descriptions;
namespace M = Game::BusinessLogic::Models;
using Modules::General::Services;

// A roulette record read from text, with the level, the subscription flag and the fragment
// collection it reads.
class RouletteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        context->Put<M::CurrentLevel>("CurrentLevel", level);
        context->Put<M::SubscriptionModel>("SubscriptionModel", subscription);
        context->Put<M::WeaponCollection>("FragmentWeapons", fragments);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
        Services::CreateServiceSingleton<Game::GameServices::SubscriptionServices::SubscriptionService,
                                         Game::GameServices::SubscriptionServices::SubscriptionService>(
            std::make_shared<Game::GameServices::SubscriptionServices::SubscriptionService>());
        // Reads the member when called, so a record that Use puts in later is the one a load
        // answers.
        engine::Resources::RegisterLoader<D::RouletteConfig>([this](const std::string&) { return config; });
        configs->rouletteConfig = engine::AssetRef<D::RouletteConfig>("Configs/Roulette/Test");
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                         Game::GameServices::ConfigServices::ConfigsService>(configs);
        // A fixed seed repeats the same draws in every run, so the frequency checks cannot pass
        // one time and fail the next.
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
    }
    // Reads into a new record, and a failed check leaves as an exception. Use then keeps the
    // record it had, since its assignment is never reached.
    static std::shared_ptr<D::RouletteConfig> Read(const std::string& text) {
        auto record = std::make_shared<D::RouletteConfig>();
        const auto json = engine::ContentReader::Parse(text, "RouletteConfig.json");
        engine::ContentReader reader("RouletteConfig.json", json);
        reader.Read(*record);
        return record;
    }
    void Use(const std::string& text) { config = Read(text); }
    // The random items are the list under the key -1. Answers null when there is no such list or
    // the index is past its end.
    std::shared_ptr<D::RouletteConfig::Item> Pool(std::size_t index) {
        const auto* pool = config->RandomizedRouletteDataContainer().Dictionary().Find(-1);
        return pool != nullptr && index < pool->size() ? (*pool)[index] : nullptr;
    }

    std::shared_ptr<D::RouletteConfig> config = std::make_shared<D::RouletteConfig>();
    std::shared_ptr<Game::GameServices::ConfigServices::ConfigsService> configs =
        std::make_shared<Game::GameServices::ConfigServices::ConfigsService>();
    std::shared_ptr<MetaStandIns::Context> context = std::make_shared<MetaStandIns::Context>();
    std::shared_ptr<M::CurrentLevel> level = std::make_shared<M::CurrentLevel>();
    std::shared_ptr<M::SubscriptionModel> subscription = std::make_shared<M::SubscriptionModel>();
    std::shared_ptr<OfferTesting::HeldWeapons> fragments =
        std::make_shared<OfferTesting::HeldWeapons>("FragmentWeapons");
};

// The weights 1, 2 and 1 add up to 4, so the items should come up in a quarter, a half and a
// quarter of the draws. Level 3 has a fixed entry whose value is null, which is not the same as
// having no entry.
const char* const Wheel = R"({
  "countRandomItems": 7,
  "randomizedRouletteDataContainer": {"list": [{"key": -1, "value": [
    {"$type": "CurrencyRouletteData", "rewardAmounts": [75], "weight": 1, "simpleResourceType": 0},
    {"$type": "CurrencyRouletteData", "rewardAmounts": [5, 10, 20, 40], "weight": 2, "simpleResourceType": 1},
    {"$type": "WeaponRouletteData", "rewardAmounts": [1], "weight": 1, "weaponId": "Axe"}
  ]}]},
  "hardCodedRouletteItems": {"list": [{"key": 3, "value": null}]}
})";

TEST_F(RouletteConfigTest, AmountIsDrawnOnceAndHalvedWhileSubscribedExceptAtAFixedItemLevel) {
    Use(Wheel);
    const auto coins = Pool(0);
    EXPECT_EQ(coins->GetRandomReward(), 75);
    subscription->WasSubscribed(true);
    // Halving drops the fraction: 75 / 2 gives 37.
    EXPECT_EQ(coins->GetRandomReward(), 37);
    // Level 3 has a fixed entry, so the full amount is paid although the subscription flag is
    // still set.
    level->CurrentLevelIndex(3);
    EXPECT_EQ(coins->GetRandomReward(), 75);

    // Two wheels of one run show and pay the same amount of an item.
    const auto gems = Pool(1);
    // The item lists four amounts. The first call picks one and the item keeps it, so further
    // calls must not draw again; the level and the subscription stay the same throughout the loop.
    const int first = gems->GetRandomReward();
    for (int wheel = 0; wheel < 20; ++wheel) {
        EXPECT_EQ(gems->GetRandomReward(), first);
    }
}

// The wheel has its 7 random cells, and one more at a level with a fixed entry. The coupon's
// target level is -1 away from such a level.
TEST_F(RouletteConfigTest, FixedItemLevelAddsACellAndNamesItsLevel) {
    Use(Wheel);
    EXPECT_EQ(config->GetCountRouletteItems(), 7);
    EXPECT_EQ(config->GetTargetLevelForCoupon(), -1);
    // No entry for level 2 gives null, whereas the null entry for level 3 falls back to a random
    // draw below.
    EXPECT_EQ(config->GetHardcodedRouletteData(2), nullptr);
    level->CurrentLevelIndex(3);
    EXPECT_TRUE(config->IsCouponInLevelReward());
    EXPECT_EQ(config->GetCountRouletteItems(), 8);
    EXPECT_EQ(config->GetTargetLevelForCoupon(), 3);
    // The entry holds no item: a random one.
    fragments->Hold("Axe", false);
    EXPECT_NE(config->GetHardcodedRouletteData(3), nullptr);
}

// Of 4000 draws 1000, 2000 and 1000 are expected, give or take 200, which is several times the
// usual spread of about 30. Once the axe is taken its weight drops out of the total: the first
// item then has 1 of 3 and is expected 1333 times.
TEST_F(RouletteConfigTest, DrawFollowsTheWeightsAndSkipsCompleteFragmentWeapons) {
    Use(Wheel);
    fragments->Hold("Axe", false);
    // Keyed by address, which works because a draw answers the pool's own item and not a copy. The
    // record keeps the items alive.
    std::map<D::RouletteConfig::Item*, int> counts;
    constexpr int Draws = 4000;
    for (int draw = 0; draw < Draws; ++draw) {
        ++counts[config->GetRandomRouletteData().get()];
    }
    EXPECT_NEAR(counts[Pool(0).get()], Draws / 4, Draws / 20);
    EXPECT_NEAR(counts[Pool(1).get()], Draws / 2, Draws / 20);
    EXPECT_NEAR(counts[Pool(2).get()], Draws / 4, Draws / 20);

    fragments->Hold("Axe", true);
    counts.clear();
    for (int draw = 0; draw < Draws; ++draw) {
        ++counts[config->GetRandomRouletteData().get()];
    }
    EXPECT_EQ(counts[Pool(2).get()], 0);
    EXPECT_NEAR(counts[Pool(0).get()], Draws / 3, Draws / 20);
}

// An item can be drawn if its weapon is in the collection and not yet taken. With one weapon taken
// and the other unknown nothing is left, and the answer has to be null.
TEST_F(RouletteConfigTest, NoPayableItemGivesNothingInsteadOfDrawingForever) {
    // The record check refuses a pool of weapons only; built directly, the draw still ends.
    auto axe = std::make_shared<D::RouletteDescriptions::WeaponRouletteData>();
    axe->weaponId = "Axe";
    axe->Weight(1);
    auto unknown = std::make_shared<D::RouletteDescriptions::WeaponRouletteData>();
    unknown->weaponId = "Nowhere";
    unknown->Weight(1);
    // Added straight to the container, so no reading check runs.
    config->RandomizedRouletteDataContainer().Add(-1, {axe, unknown});
    fragments->Hold("Axe", true);
    EXPECT_EQ(config->GetRandomRouletteData(), nullptr);
    fragments->Hold("Axe", false);
    EXPECT_EQ(config->GetRandomRouletteData(), axe);  // the unknown weapon is never drawn

    EXPECT_EQ(D::RouletteConfig().GetRandomRouletteData(), nullptr);  // no list under -1
}

// At probability 0 no draw may pass and at 1 every draw must, so 200 tries on each side catch a
// comparison that is wrong at either end.
TEST_F(RouletteConfigTest, VoiceClipByProbability) {
    config->TobbleVoiceSounds({engine::AssetRef<engine::AudioClip>("Sounds/Roulette/VoiceA")});
    config->TobbleVoiceProbability(0.0f);
    int played = 0;
    for (int draw = 0; draw < 200; ++draw) {
        played += config->GetVoiceSoundName() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(played, 0);
    // The counter is not reset: it is still 0 here, so 200 in the end means that each draw of the
    // second loop gave a clip.
    config->TobbleVoiceProbability(1.0f);
    for (int draw = 0; draw < 200; ++draw) {
        played += config->GetVoiceSoundName() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(played, 200);
    config->TobbleVoiceSounds({});  // a passing draw with no clip: none
    EXPECT_EQ(config->GetVoiceSoundName(), nullptr);
}

// The error names the member that has to be filled in. A probability of 0.3 without clips is
// reported under the sounds and not under the probability; a pool made up of weapons alone is
// reported under its container.
TEST_F(RouletteConfigTest, RecordChecksNameTheMember) {
    struct Case {
        const char* text;
        const char* key;
    };
    const std::vector<Case> cases = {
        {R"({"tobbleVoiceProbability": 0.3})", "tobbleVoiceSounds"},
        {R"({"randomizedRouletteDataContainer": {"list": [{"key": -1, "value": [
            {"$type": "WeaponRouletteData", "weight": 1, "weaponId": "Axe"}]}]}})",
         "randomizedRouletteDataContainer"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            // Reached when the reading did not throw, which is the failure here.
            ADD_FAILURE() << c.text;
        } catch (const engine::ContentException& error) {
            EXPECT_EQ(error.Key(), c.key);
        }
    }
    // An empty record sets neither a probability nor a pool, so neither check applies. The wheel
    // passes because its pool also holds currency.
    EXPECT_NO_THROW(Read("{}"));
    EXPECT_NO_THROW(Read(Wheel));
}

}  // namespace
