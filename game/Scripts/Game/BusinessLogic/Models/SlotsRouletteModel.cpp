/*
 * Keeps the slot-machine state: the spins left, running totals, the unlocked cards of each weapon
 * and the next time of two spin rewards. The constructor fetches the configuration, reads the
 * saved values and gives a fresh player the starting spins. The reward methods move their time
 * forward and then go through AddSpins, which limits the balance and sends the message that the
 * other changes send too. The configuration may be missing, so each use of it has a fallback.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/base/TimeSpan.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::BusinessLogic::Models {

namespace {

// Null when there is no service. The constructor calls this once and keeps the result, so a model
// built before the service exists stays without a configuration.
std::shared_ptr<Descriptions::SlotsRouletteConfig> Config() {
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    return configs ? configs->SlotsRouletteConfig() : nullptr;
}

const std::vector<std::string>& NoCards() {
    // Static, so that GetUnlockedCardIds can return a reference that outlives the call when a
    // weapon has no list.
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

SlotsRouletteModel::SlotsRouletteModel(const Utils::NodeData& node,
                                       std::shared_ptr<SlotsRouletteCategories> holder)
    : ModelBase(node, std::move(holder)),
      slotsRouletteConfig(Config()),
      spinsCount(Read<int>(SpinsCountKey)),
      totalSpinsCount(Read<int>(TotalSpinsCountKey)),
      totalWinsCount(Read<int>(TotalWinsCountKey)),
      totalLastCardWins(Read<int>(TotalLastCardWinsKey)),
      totalLastCardPlays(Read<int>(TotalLastCardPlaysKey)),
      nextFreeSpinsRewardTime(Read<engine::DateTime>(NextFreeSpinsRewardTimeKey)),
      nextDailySpinsRewardTime(Read<engine::DateTime>(NextDailySpinsRewardTimeKey)) {
    ReadUnlockedCards();
    // Both counts at 0 mark a fresh player. Someone with 12 total spins and none left fails the
    // test and does not get the starting spins again. The first daily reward is set for one day
    // later.
    if (totalSpinsCount == 0 && spinsCount == 0) {
        spinsCount = slotsRouletteConfig ? slotsRouletteConfig->StartSpinsCount() : 0;
        nextDailySpinsRewardTime = CurrentDate().AddDays(1);
    }
}

void SlotsRouletteModel::ReadUnlockedCards() {
    const engine::Json saved = Base::ModelReads::ReadJson(nodeData, nodePath, UnlockedCardIdsKey);
    // No saved value is a normal case: the map stays empty and nothing is reported.
    if (saved.is_null()) {
        return;
    }
    // The whole value is tested before any of it is copied, so one bad entry rejects the map as a
    // whole: {"a": ["x"], "b": [1]} is reported and loads no cards, not even those of "a". It also
    // ensures that the conversion to strings below fits.
    const bool valid =
        saved.is_object() && std::all_of(saved.begin(), saved.end(), [](const engine::Json& list) {
            return list.is_array() && std::all_of(list.begin(), list.end(),
                                                  [](const engine::Json& id) { return id.is_string(); });
        });
    if (!valid) {
        Base::ModelReads::Report(nodePath + "." + UnlockedCardIdsKey, "not a map of card-id lists");
        return;
    }
    for (const auto& [weaponId, list] : saved.items()) {
        unlockedCardIds.Set(weaponId, list.get<std::vector<std::string>>());
    }
}

engine::DateTime SlotsRouletteModel::CurrentDate() {
    return CheckedClock::Now();
}

void SlotsRouletteModel::TryAddFreeSpinsReward() {
    if (!IsFreeSpinsRewardAvailable()) {
        return;
    }
    // Without a configuration the reward is 1 spin every 86400 seconds, which is one day.
    const int cooldown = slotsRouletteConfig ? slotsRouletteConfig->FreeSpinsRewardCooldown() : 86400;
    // Counted from the moment of taking, not from the old due time: with a cooldown of 3600, a
    // reward due at 10:00 and taken at 15:00 is next due at 16:00. It is set before AddSpins
    // because that sends the message, and a receiver should find the new time.
    nextFreeSpinsRewardTime = CurrentDate().AddSeconds(cooldown);
    AddSpins(slotsRouletteConfig ? slotsRouletteConfig->FreeSpinsReward() : 1);
}

void SlotsRouletteModel::TryAddDailySpinsReward() {
    if (!IsDailySpinsRewardAvailable()) {
        return;
    }
    // Follows the same order as the free reward, and the day runs from the moment of taking, not
    // from midnight.
    nextDailySpinsRewardTime = CurrentDate().AddDays(1);
    AddSpins(slotsRouletteConfig ? slotsRouletteConfig->DailySpinsReward() : 3);
}

void SlotsRouletteModel::AddSpins(int count) {
    // Added in a wider type so that the sum cannot overflow before it is limited. The count may be
    // negative: 3 spins and -5 give -2, which is stored as 0, and a sum above the int maximum
    // stays at that maximum.
    const long long next = static_cast<long long>(spinsCount) + count;
    spinsCount = static_cast<int>(std::clamp<long long>(next, 0, std::numeric_limits<int>::max()));
    Call(categories->slotsRouletteMessage);
}

void SlotsRouletteModel::IncremetTotalSpins() {
    // Leaves spinsCount alone, so taking a spin from the balance is a separate call.
    ++totalSpinsCount;
    Call(categories->slotsRouletteMessage);
}

void SlotsRouletteModel::IncrementTotalWinsCount() {
    ++totalWinsCount;
    Call(categories->slotsRouletteMessage);
}

void SlotsRouletteModel::IncrementTotalLastCardWins() {
    ++totalLastCardWins;
    Call(categories->slotsRouletteMessage);
}

void SlotsRouletteModel::IncrementTotalLastCardPlays() {
    ++totalLastCardPlays;
    Call(categories->slotsRouletteMessage);
}

void SlotsRouletteModel::AddUnlockedCard(const std::string& weaponId, const std::string& cardId) {
    // Makes the list on the first card of a weapon. Pass each card once only: the id is added
    // without a search, and AreAllCardsUnlocked goes by the length of the list.
    unlockedCardIds.GetOrAdd(weaponId).push_back(cardId);
    Call(categories->slotsRouletteMessage);
}

const std::vector<std::string>& SlotsRouletteModel::GetUnlockedCardIds(const std::string& weaponId) const {
    const auto* list = unlockedCardIds.Find(weaponId);
    return list ? *list : NoCards();
}

bool SlotsRouletteModel::AreAllCardsUnlocked(const std::string& weaponId) const {
    const auto* list = unlockedCardIds.Find(weaponId);
    if (list == nullptr) {
        return false;
    }
    const auto* collection =
        slotsRouletteConfig ? slotsRouletteConfig->CardsCollections().Find(weaponId) : nullptr;
    // Null both when there is no configuration and when it has no collection for this weapon. The
    // weapon is remembered so that repeated queries log the warning once per model.
    if (collection == nullptr) {
        if (std::find(reportedWithoutCollection.begin(), reportedWithoutCollection.end(), weaponId) ==
            reportedWithoutCollection.end()) {
            reportedWithoutCollection.push_back(weaponId);
            engine::Log::Warning("[PlayerContext] SlotsRoulette: the weapon '" +
                                 engine::LogText::Escape(weaponId) +
                                 "' has unlocked cards but no cards collection; it counts as not complete");
        }
        return false;
    }
    // Only the counts are compared, not the ids: 3 unlocked cards against a collection of 4 give
    // false.
    return list->size() == collection->CardDatas().Dictionary().Count();
}

bool SlotsRouletteModel::IsCardUnlocked(const std::string& weaponId, const std::string& cardId) const {
    const auto& list = GetUnlockedCardIds(weaponId);
    return std::find(list.begin(), list.end(), cardId) != list.end();
}

engine::Json SlotsRouletteModel::Serialize() {
    engine::Json cards = engine::Json::object();
    for (const auto& [weaponId, list] : unlockedCardIds) {
        cards[weaponId] = Base::PlainData::Texts(list);
    }
    engine::Json result = engine::Json::object();
    result[SpinsCountKey] = spinsCount;
    result[TotalSpinsCountKey] = totalSpinsCount;
    result[TotalWinsCountKey] = totalWinsCount;
    result[TotalLastCardWinsKey] = totalLastCardWins;
    result[TotalLastCardPlaysKey] = totalLastCardPlays;
    result[UnlockedCardIdsKey] = std::move(cards);
    result[NextFreeSpinsRewardTimeKey] = nextFreeSpinsRewardTime;
    result[NextDailySpinsRewardTimeKey] = nextDailySpinsRewardTime;
    return result;
}

bool SlotsRouletteModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(SpinsCountKey, spinsCount);
    writer.Member(TotalSpinsCountKey, totalSpinsCount);
    writer.Member(TotalWinsCountKey, totalWinsCount);
    writer.Member(TotalLastCardWinsKey, totalLastCardWins);
    writer.Member(TotalLastCardPlaysKey, totalLastCardPlays);
    writer.Key(UnlockedCardIdsKey);
    writer.BeginObject();
    for (const auto& [weaponId, list] : unlockedCardIds) {
        writer.Member(weaponId, list);
    }
    // Closes the card map before the two times are written; otherwise they would land inside it as
    // if they were weapons.
    writer.EndObject();
    writer.Member(NextFreeSpinsRewardTimeKey, nextFreeSpinsRewardTime);
    writer.Member(NextDailySpinsRewardTimeKey, nextDailySpinsRewardTime);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
