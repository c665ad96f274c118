/*
 * Runs SlotsRouletteService against small hand-written slot configs and checks the reward type and
 * the card ids on the reels. Each test calls Build, which writes the config and a matching weapon
 * catalogue, then starts a player and a service; the spins that follow share one model of unlocked
 * cards and counters. A spin that wins a new card records it in that model, so the order of spins
 * and of AddUnlockedCard calls decides what later spins can give. Tests that draw at random over
 * many spins fix the seed before Build.
 */
#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"

namespace SlotsRouletteServiceTests {
namespace {

using Game::GameServices::SlotsRouletteServices::SlotsRouletteService;
using Game::GameServices::SlotsRouletteServices::SpinRewardType;

// Two slot-machine weapons of the small catalogue's kind: "Slot1" (3 cards) first, "Slot2" (2 cards).
class SlotsServiceTest : public PlayerDataTests::PlayerDataTest {
protected:
    // Fills in the collections and the first weapon only where the test left them out, then starts
    // from nothing. Cached resources are dropped before the new config is written, so a second
    // Build in one test reads its own values, and the player file is removed so that unlocked
    // cards and counters do not carry over. The ASSERT at the end returns from Build only, not
    // from the calling test.
    void Build(engine::Json slots) {
        if (!slots.contains("cardsCollections")) {
            slots["cardsCollections"] = engine::Json::parse(R"({"list": [
                {"key": "Slot1", "value": {"cardDatas": {"list": [{"key": "a1", "value": {}},
                    {"key": "a2", "value": {}}, {"key": "a3", "value": {}}]}}},
                {"key": "Slot2", "value": {"cardDatas": {"list": [{"key": "b1", "value": {}},
                    {"key": "b2", "value": {}}]}}}]})");
        }
        if (!slots.contains("firstUnlockableWeaponId")) {
            slots["firstUnlockableWeaponId"] = "Slot1";
        }
        engine::Resources::UnloadAll();
        std::filesystem::remove(PlayerPath());
        WriteResource("Configs/Slots", slots);
        // The catalogue's slot-machine weapons are exactly the collections.
        auto rows = PlayerDataTests::SmallCatalogue();
        // Rows of type 11 from the small catalogue go out first; otherwise it would hold slot
        // weapons that have no card collection in this config.
        std::erase_if(rows, [](const PlayerDataTests::WeaponRow& row) { return row.type == 11; });
        for (const auto& entry : slots["cardsCollections"]["list"]) {
            rows.push_back({"Slots", entry["key"].get<std::string>(), 11, 0});
        }
        WriteWeapons(rows);
        Start();
        service = std::make_unique<SlotsRouletteService>();
        service->Initialize();
        ASSERT_TRUE(service->IsInitialized());
    }
    // Raises the spin total after the result is calculated, so the first call after a Build is
    // still calculated with the total of a new player.
    SpinRewardType Spin() {
        SpinRewardType type = SpinRewardType::None;
        service->CalculateSpinResults(type);
        service->Model()->IncremetTotalSpins();
        return type;
    }
    // Gives only the card ids on the reels and leaves the spin total as it is.
    std::vector<std::string> Reels() {
        SpinRewardType type;
        return service->CalculateSpinResults(type);
    }

    std::unique_ptr<SlotsRouletteService> service;
};

TEST_F(SlotsServiceTest, ScriptedRollsAndWinProbabilityEnds) {
    // [true, false]: the first spin wins, the second loses; with 0 even the scripted win loses; with
    // 1 the scripted loss still loses (its roll of 1 is not below 1).
    const std::vector<std::pair<float, std::vector<bool>>> cases = {
        {0.6f, {true, false}}, {0.0f, {false, false}}, {1.0f, {true, false}}};
    for (const auto& [win, expected] : cases) {
        SCOPED_TRACE(win);
        Build({{"winProbability", win},
               {"teaseProbability", 0.0f},
               {"startSpinResults", {true, false}},
               {"cardNumberProbabilities", {1.0, 1.0, 1.0}}});
        for (bool wins : expected) {
            const auto type = Spin();
            EXPECT_EQ(type == SpinRewardType::WinNewCard, wins);
            if (!wins) {
                // The tease probability of 0 makes a plain Loss the one losing type here; with a
                // tease allowed, a lost spin could also be LossTease.
                EXPECT_EQ(type, SpinRewardType::Loss);
            }
        }
        // The next case calls Build again, which deletes the player file, so the running player is
        // shut down first.
        Quit();
    }
}

TEST_F(SlotsServiceTest, FirstWeaponFirstThenRepeatedCardsAndEmptyWeaponLoss) {
    engine::Random::InitState(7);
    Build({{"winProbability", 1.0f}, {"cardNumberProbabilities", {0.0, 0.0, 0.0}}});
    // Every win goes to the first weapon until it is complete.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Spin(), SpinRewardType::WinNewCard);
    }
    // Slot1 has three cards, so three wins complete it only if no win repeats a card. Nothing in
    // the test unlocks them: CalculateSpinResults does it as part of the win.
    EXPECT_TRUE(service->Model()->AreAllCardsUnlocked("Slot1"));
    EXPECT_TRUE(service->Model()->GetUnlockedCardIds("Slot2").empty());
    // Then a random weapon: the complete one repeats a card, the empty one with a failed test loses.
    std::set<SpinRewardType> seen;
    // Calls the service directly because both the type and the reels are needed. The weapon is now
    // drawn at random, so 40 spins give both outcomes room to appear.
    for (int i = 0; i < 40; ++i) {
        SpinRewardType type;
        const auto reels = service->CalculateSpinResults(type);
        seen.insert(type);
        if (type == SpinRewardType::WinRepeatedCard) {
            EXPECT_EQ(reels[0], reels[1]);
            EXPECT_EQ(reels[1], reels[2]);
            EXPECT_TRUE(service->Model()->IsCardUnlocked("Slot1", reels[0]));
        } else {
            EXPECT_EQ(type, SpinRewardType::Loss);
            EXPECT_NE(reels[0], reels[1]);
        }
    }
    // Equality of the sets demands that both outcomes came up, not just that no third one did.
    // This depends on the seed and on the number of draws made before.
    EXPECT_EQ(seen, (std::set<SpinRewardType>{SpinRewardType::WinRepeatedCard, SpinRewardType::Loss}));
    EXPECT_TRUE(service->Model()->GetUnlockedCardIds("Slot2").empty());
}

TEST_F(SlotsServiceTest, FillsKeepNeighboursDifferentAndNearMissesTease) {
    engine::Random::InitState(11);
    Build({{"winProbability", 0.0f}, {"teaseProbability", 0.0f}, {"slotReelsCount", 4}});
    // The rule binds neighbours only: a1 b1 a1 b2 is a valid row. This flag proves that reels 0
    // and 2 do repeat at times, so the fill is not choosing four different cards.
    bool nonNeighbourRepeat = false;
    for (int i = 0; i < 200; ++i) {
        const auto reels = Reels();
        ASSERT_EQ(reels.size(), 4u);
        for (std::size_t r = 1; r < reels.size(); ++r) {
            EXPECT_NE(reels[r], reels[r - 1]);
        }
        nonNeighbourRepeat = nonNeighbourRepeat || reels[0] == reels[2];
    }
    EXPECT_TRUE(nonNeighbourRepeat);
    Quit();
    Build({{"winProbability", 0.0f}, {"teaseProbability", 1.0f}});
    // With all of Slot1 unlocked, only b1 and b2 are still locked, which makes the teasing card
    // predictable.
    service->Model()->AddUnlockedCard("Slot1", "a1");
    service->Model()->AddUnlockedCard("Slot1", "a2");
    service->Model()->AddUnlockedCard("Slot1", "a3");
    for (int i = 0; i < 20; ++i) {
        SpinRewardType type;
        const auto reels = service->CalculateSpinResults(type);
        EXPECT_EQ(type, SpinRewardType::LossTease);
        EXPECT_EQ(reels[0], reels[1]);
        EXPECT_NE(reels[1], reels[2]);
        // One negated "or" checks two things: the teased card is still locked, and its id starts
        // with 'b', so it comes from Slot2. A passing row is b1 b1 a2.
        EXPECT_FALSE(service->Model()->IsCardUnlocked("Slot2", reels[0]) || reels[0][0] != 'b');
    }
    // Every card unlocked: nothing to tease with, a plain loss with the random fill.
    service->Model()->AddUnlockedCard("Slot2", "b1");
    service->Model()->AddUnlockedCard("Slot2", "b2");
    SpinRewardType type;
    const auto reels = service->CalculateSpinResults(type);
    EXPECT_EQ(type, SpinRewardType::Loss);
    EXPECT_FALSE(reels[0].empty());
    EXPECT_NE(reels[0], reels[1]);
}

TEST_F(SlotsServiceTest, LastCardRateSequence) {
    // The first weapon is complete; Slot3 and Slot4 each miss their last card. The first last card
    // comes at the first attempt (probability 1); the next one only once wins / attempts (counted
    // before the attempt) is below 0.09: the 12th attempt after it.
    engine::Random::InitState(3);
    // Slot2 is the first weapon and gets both its cards below, so the rule that sends wins to the
    // first weapon no longer applies and the weapon is drawn at random. Card probabilities of 1
    // leave the last-card rule as the only thing that can refuse a card.
    Build({{"winProbability", 1.0f},
           {"firstUnlockableWeaponId", "Slot2"},
           {"firstLastCardWinProbability", 1.0f},
           {"lastCardWinLossThreshold", 0.09f},
           {"cardNumberProbabilities", {1.0, 1.0}},
           {"cardsCollections", engine::Json::parse(R"({"list": [
                {"key": "Slot2", "value": {"cardDatas": {"list": [{"key": "b1", "value": {}},
                    {"key": "b2", "value": {}}]}}},
                {"key": "Slot3", "value": {"cardDatas": {"list": [{"key": "c1", "value": {}},
                    {"key": "c2", "value": {}}]}}},
                {"key": "Slot4", "value": {"cardDatas": {"list": [{"key": "d1", "value": {}},
                    {"key": "d2", "value": {}}]}}}]})")}});
    auto model = service->Model();
    for (const auto& [weapon, card] : std::vector<std::pair<std::string, std::string>>{
             {"Slot2", "b1"}, {"Slot2", "b2"}, {"Slot3", "c1"}, {"Slot4", "d1"}}) {
        model->AddUnlockedCard(weapon, card);
    }
    std::vector<bool> wonAtAttempt;
    // Ends at the second last-card win; 500 only keeps a broken rule from looping forever.
    for (int spin = 0; spin < 500 && model->TotalLastCardWins() < 2; ++spin) {
        const int before = model->TotalLastCardPlays();
        const auto type = Spin();
        // The play counter rises only when the spin landed on a weapon missing one card. Otherwise
        // it landed on a complete weapon, which must repeat a card.
        if (model->TotalLastCardPlays() > before) {
            wonAtAttempt.push_back(type == SpinRewardType::WinNewCard);
        } else {
            EXPECT_EQ(type, SpinRewardType::WinRepeatedCard);
        }
    }
    // After the first win there is 1 win in 1 attempt. With 11 attempts counted the rate is 1/11 =
    // 0.0909, still not below 0.09; with 12 it is 1/12 = 0.0833, so the 13th attempt, index 12,
    // wins.
    std::vector<bool> expected(13, false);
    expected[0] = true;
    expected[12] = true;
    EXPECT_EQ(wonAtAttempt, expected);
    EXPECT_EQ(model->TotalLastCardWins(), 2);
    EXPECT_EQ(model->TotalLastCardPlays(), 13);
}

TEST_F(SlotsServiceTest, LockedCardsAndTotals) {
    Build({});
    service->Model()->AddUnlockedCard("Slot2", "b1");
    service->Model()->AddUnlockedCard("Slot2", "b2");
    EXPECT_EQ(service->GetLockedCardIds("Slot1"), (std::vector<std::string>{"a1", "a2", "a3"}));
    // The second argument lists ids to leave out; a repeated id does no harm, and the rest keep
    // their config order.
    EXPECT_EQ(service->GetLockedCardIds("Slot1", {"a2", "a2"}), (std::vector<std::string>{"a1", "a3"}));
    EXPECT_TRUE(service->GetLockedCardIds("Nothing").empty());
    // Slot2 with both cards counts, Slot1 with none does not. AllCardIds below ignores what is
    // unlocked.
    EXPECT_EQ(service->TotalUnlockedWeaponsCount(), 1);
    EXPECT_EQ(service->AllCardIds(), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
}

}  // namespace
}  // namespace SlotsRouletteServiceTests
