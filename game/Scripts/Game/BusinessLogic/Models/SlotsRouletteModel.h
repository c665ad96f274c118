/*
 * Keeps the counters, card lists and reward times as plain fields, with accessors that read or
 * overwrite one value and separate methods for game events such as a spin, a win or an unlocked
 * card. Both timed rewards rest on a stored time that is compared with CurrentDate when somebody
 * asks, so availability needs no flag. Card queries go by weapon id to one dictionary.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/OrderedDictionary.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteCategories.h"

namespace Game::BusinessLogic::Descriptions {
// Declared without its header because a shared_ptr member accepts an incomplete type; code that
// calls into the configuration needs the full definition.
class SlotsRouletteConfig;
}

namespace Game::BusinessLogic::Models {

// The slot machine's saved state ("Player"/"SlotsRoulette"): spins left and made, wins, last-card
// draws, the unlocked cards per weapon (in unlock order) and the next reward times.
class SlotsRouletteModel final : public Base::ModelBase<SlotsRouletteCategories> {
public:
    static constexpr const char* SpinsCountKey = "SpinsCount";
    static constexpr const char* TotalSpinsCountKey = "TotalSpinsCount";
    // The text itself ends in "Key", unlike its neighbours. It is a distinct name in the save, so
    // a value stored under it is not found under "TotalWinsCount".
    static constexpr const char* TotalWinsCountKey = "TotalWinsCountKey";
    static constexpr const char* TotalLastCardWinsKey = "TotalLastCardWins";
    static constexpr const char* TotalLastCardPlaysKey = "TotalLastCardPlays";
    static constexpr const char* UnlockedCardIdsKey = "UnlockedCardIds";
    static constexpr const char* NextFreeSpinsRewardTimeKey = "NextFreeSpinsRewardTime";
    static constexpr const char* NextDailySpinsRewardTimeKey = "NextDailySpinsRewardTime";

    // A player who has neither spun nor any spin left gets the start spins (at every load).
    explicit SlotsRouletteModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SlotsRouletteCategories> holder = std::make_shared<SlotsRouletteCategories>());

    int SpinsCount() const { return spinsCount; }
    // Stores the value as given; the floor of 0 belongs to AddSpins, not to this setter.
    void SpinsCount(int value) { spinsCount = value; }
    int TotalSpinsCount() const { return totalSpinsCount; }
    void TotalSpinsCount(int value) { totalSpinsCount = value; }
    int TotalWinsCount() const { return totalWinsCount; }
    void TotalWinsCount(int value) { totalWinsCount = value; }
    int TotalLastCardWins() const { return totalLastCardWins; }
    void TotalLastCardWins(int value) { totalLastCardWins = value; }
    int TotalLastCardPlays() const { return totalLastCardPlays; }
    void TotalLastCardPlays(int value) { totalLastCardPlays = value; }
    engine::DateTime NextFreeSpinsRewardTime() const { return nextFreeSpinsRewardTime; }
    void NextFreeSpinsRewardTime(engine::DateTime value) { nextFreeSpinsRewardTime = value; }
    engine::DateTime NextDailySpinsRewardTime() const { return nextDailySpinsRewardTime; }
    void NextDailySpinsRewardTime(engine::DateTime value) { nextDailySpinsRewardTime = value; }

    static engine::DateTime CurrentDate();
    // The comparison is strict: a date equal to the current one is not yet past.
    static bool IsInPast(engine::DateTime date) { return date < CurrentDate(); }
    // Evaluated afresh at each call, so the answer can turn true while the model itself stays
    // unchanged.
    bool IsFreeSpinsRewardAvailable() const { return IsInPast(nextFreeSpinsRewardTime); }
    bool IsDailySpinsRewardAvailable() const { return IsInPast(nextDailySpinsRewardTime); }

    void TryAddFreeSpinsReward();
    void TryAddDailySpinsReward();
    // The spins never go below 0.
    void AddSpins(int count);
    void IncremetTotalSpins();
    void IncrementTotalWinsCount();
    void IncrementTotalLastCardWins();
    void IncrementTotalLastCardPlays();
    void AddUnlockedCard(const std::string& weaponId, const std::string& cardId);
    // Gives a reference, not a copy; a caller that needs a fixed list across later unlocks must
    // copy it.
    const std::vector<std::string>& GetUnlockedCardIds(const std::string& weaponId) const;
    // A weapon with cards but no collection in the configuration is not complete (logged once).
    bool AreAllCardsUnlocked(const std::string& weaponId) const;
    bool IsCardUnlocked(const std::string& weaponId, const std::string& cardId) const;
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    void ReadUnlockedCards();

    std::shared_ptr<Descriptions::SlotsRouletteConfig> slotsRouletteConfig;
    engine::OrderedDictionary<std::string, std::vector<std::string>> unlockedCardIds;
    // Read together with totalSpinsCount to recognise a new player: 0 left and 0 made earns the
    // start spins, while 0 left and 5 made does not.
    int spinsCount = 0;
    int totalSpinsCount = 0;
    int totalWinsCount = 0;
    int totalLastCardWins = 0;
    int totalLastCardPlays = 0;
    engine::DateTime nextFreeSpinsRewardTime;
    engine::DateTime nextDailySpinsRewardTime;
    // Mutable so that the const AreAllCardsUnlocked can remember which weapons it has already
    // logged.
    mutable std::vector<std::string> reportedWithoutCollection;
};

}  // namespace Game::BusinessLogic::Models
