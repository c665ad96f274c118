#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/OrderedDictionary.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsDescriptions/CardsCollectionData.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// The slot machine: reels, spin rewards, probabilities, scripted first spins and the card
// collections of the slot-machine weapons (card ids unique across weapons).
class SlotsRouletteConfig {
public:
    using CardsCollectionsDictionary =
        ::Utils::Collections::SerializableDictionary<std::string, SlotsDescriptions::CardsCollectionData>;

    int SlotReelsCount() const { return slotReelsCount; }
    const ::Utils::Collections::SerializableDictionary<std::string, std::string>& PurchaseIds() const {
        return purchaseIds;
    }
    int StartSpinsCount() const { return startSpinsCount; }
    int BonusCoinsReward() const { return bonusCoinsReward; }
    int FreeSpinsReward() const { return freeSpinsReward; }
    int FreeSpinsRewardCooldown() const { return freeSpinsRewardCooldown; }
    int DailySpinsReward() const { return dailySpinsReward; }
    float WinProbability() const { return winProbability; }
    float TeaseProbability() const { return teaseProbability; }
    const std::string& FirstUnlockableWeaponId() const { return firstUnlockableWeaponId; }
    float FirstLastCardWinProbability() const { return firstLastCardWinProbability; }
    float LastCardWinLossThreshold() const { return lastCardWinLossThreshold; }
    const std::vector<float>& CardNumberProbabilities() const { return cardNumberProbabilities; }
    const std::vector<bool>& StartSpinResults() const { return startSpinResults; }
    const CardsCollectionsDictionary::Lookup& CardsCollections() const {
        return cardsCollections.Dictionary();
    }
    CardsCollectionsDictionary& EditableCardsCollections() { return cardsCollections; }
    // Every card of every collection by card id, built on first read; DuplicateKeyException when two
    // collections share a card id.
    const engine::OrderedDictionary<std::string, SlotsDescriptions::CardData>& CardDatas() const;

    // The first weapon whose collection holds the card; nothing when none does.
    std::optional<std::string> FindWeaponIdByCardId(const std::string& cardId) const;

    void StartSpinsCount(int value) { startSpinsCount = value; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("slotReelsCount", slotReelsCount);
        reader.Field("purchaseIds", purchaseIds);
        reader.Field("startSpinsCount", startSpinsCount);
        reader.Field("bonusCoinsReward", bonusCoinsReward);
        reader.Field("freeSpinsReward", freeSpinsReward);
        reader.Field("freeSpinsRewardCooldown", freeSpinsRewardCooldown);
        reader.Field("dailySpinsReward", dailySpinsReward);
        reader.Field("winProbability", winProbability);
        reader.Field("teaseProbability", teaseProbability);
        reader.Field("firstUnlockableWeaponId", firstUnlockableWeaponId);
        reader.Field("firstLastCardWinProbability", firstLastCardWinProbability);
        reader.Field("lastCardWinLossThreshold", lastCardWinLossThreshold);
        reader.Field("cardNumberProbabilities", cardNumberProbabilities);
        engine::Json results;
        reader.Field("startSpinResults", results);
        startSpinResults.clear();
        if (results.is_array()) {
            for (const auto& result : results) {
                startSpinResults.push_back(result.is_boolean() && result.get<bool>());
            }
        }
        reader.Field("cardsCollections", cardsCollections);
        if (const auto problem = CardsProblem(); !problem.empty()) {
            reader.FailAt(problem.rfind("firstUnlockableWeaponId", 0) == 0 ? "firstUnlockableWeaponId"
                                                                           : "cardsCollections",
                          problem);
        }
    }

    // What is wrong with the card collections: a card id in two collections, a single card id (the
    // reels of a losing spin need two that differ), or a first unlockable weapon without a collection.
    // Empty when nothing is.
    std::string CardsProblem() const;

private:
    int slotReelsCount = 3;
    ::Utils::Collections::SerializableDictionary<std::string, std::string> purchaseIds;
    int startSpinsCount = 0;
    int bonusCoinsReward = 100;
    int freeSpinsReward = 1;
    int freeSpinsRewardCooldown = 86400;
    int dailySpinsReward = 3;
    float winProbability = 0.6f;
    float teaseProbability = 0.4f;
    std::string firstUnlockableWeaponId;
    float firstLastCardWinProbability = 0.3f;
    float lastCardWinLossThreshold = 0.09f;
    std::vector<float> cardNumberProbabilities;
    std::vector<bool> startSpinResults;
    CardsCollectionsDictionary cardsCollections;
    mutable std::optional<engine::OrderedDictionary<std::string, SlotsDescriptions::CardData>> cardDatas;
};

}  // namespace Game::BusinessLogic::Descriptions
