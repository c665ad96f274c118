#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentTypes.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/CurrencyRouletteData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/WeaponRouletteData.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// The lucky-ticket roulette: how many random cells a wheel has, the weighted pool they are drawn
// from (the list under -1), the items fixed for some level indexes (one extra cell at that level)
// and the character's voice clips.
class RouletteConfig {
public:
    using Item = RouletteDescriptions::RouletteData;
    using ItemList = std::vector<std::shared_ptr<Item>>;
    using RandomizedDictionary = ::Utils::Collections::SerializableDictionary<int, ItemList>;
    using HardCodedDictionary = ::Utils::Collections::SerializableDictionary<int, std::shared_ptr<Item>>;
    static constexpr int RandomPoolKey = -1;

    float TobbleVoiceProbability() const { return tobbleVoiceProbability; }
    const std::vector<engine::AssetRef<engine::AudioClip>>& TobbleVoiceSounds() const {
        return tobbleVoiceSounds;
    }
    int CountRandomItems() const { return countRandomItems; }
    RandomizedDictionary& RandomizedRouletteDataContainer() { return randomizedRouletteDataContainer; }
    HardCodedDictionary& HardCodedRouletteItems() { return hardCodedRouletteItems; }
    void TobbleVoiceProbability(float value) { tobbleVoiceProbability = value; }
    void TobbleVoiceSounds(std::vector<engine::AssetRef<engine::AudioClip>> value) {
        tobbleVoiceSounds = std::move(value);
    }
    void CountRandomItems(int value) { countRandomItems = value; }

    // The current level index ("CurrentLevel") has a fixed item.
    bool IsCouponInLevelReward() const;
    int GetCountRouletteItems() const { return countRandomItems + (IsCouponInLevelReward() ? 1 : 0); }
    // The current level index when it has a fixed item, else -1.
    int GetTargetLevelForCoupon() const;
    // The fixed item of the level; a random item when its entry holds none (nullptr without entry).
    std::shared_ptr<Item> GetHardcodedRouletteData(int levelIndex);
    // A weighted draw from the pool, drawn again while it lands on a fragment weapon whose fragments
    // are all collected. nullptr when the pool is missing, empty or holds no item that can be paid.
    std::shared_ptr<Item> GetRandomRouletteData();
    // A random voice clip when tobbleVoiceProbability x 100 exceeds a draw in 0..99, else nullptr.
    const engine::AssetRef<engine::AudioClip>* GetVoiceSoundName() const;

    // Registers the item classes under their "$type" names; once.
    static void RegisterRecordTypes() {
        static std::once_flag once;
        std::call_once(once, [] {
            engine::ContentTypes::Register<Item, RouletteDescriptions::CurrencyRouletteData>(
                "CurrencyRouletteData");
            engine::ContentTypes::Register<Item, RouletteDescriptions::WeaponRouletteData>(
                "WeaponRouletteData");
        });
    }

    // What is wrong with the record: a pool without an item that is not a weapon (drawing could never
    // end once every weapon is complete), or a voice probability above 0 without clips. Empty when
    // nothing is.
    std::string RecordProblem() const {
        if (tobbleVoiceProbability > 0.0f && tobbleVoiceSounds.empty()) {
            return "tobbleVoiceProbability is above 0 but tobbleVoiceSounds is empty";
        }
        if (const auto* pool = randomizedRouletteDataContainer.Dictionary().Find(RandomPoolKey);
            pool != nullptr && !pool->empty()) {
            for (const auto& item : *pool) {
                if (item &&
                    dynamic_cast<const RouletteDescriptions::WeaponRouletteData*>(item.get()) == nullptr) {
                    return std::string();
                }
            }
            return "the pool under -1 holds only weapon items; it needs a currency item";
        }
        return std::string();
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        RegisterRecordTypes();
        reader.Field("tobbleVoiceProbability", tobbleVoiceProbability);
        reader.Field("tobbleVoiceSounds", tobbleVoiceSounds);
        reader.Field("countRandomItems", countRandomItems);
        reader.Field("randomizedRouletteDataContainer", randomizedRouletteDataContainer);
        reader.Field("hardCodedRouletteItems", hardCodedRouletteItems);
        if (const auto problem = RecordProblem(); !problem.empty()) {
            reader.FailAt(problem.rfind("tobbleVoice", 0) == 0 ? "tobbleVoiceSounds"
                                                               : "randomizedRouletteDataContainer",
                          problem);
        }
    }

private:
    // The item cannot be paid: a fragment weapon that is complete or not in the fragment collection.
    static bool IsSpent(const Item& item);
    static int CurrentLevelIndex();

    float tobbleVoiceProbability = 0.0f;
    std::vector<engine::AssetRef<engine::AudioClip>> tobbleVoiceSounds;
    int countRandomItems = 0;
    RandomizedDictionary randomizedRouletteDataContainer;
    HardCodedDictionary hardCodedRouletteItems;
};

}  // namespace Game::BusinessLogic::Descriptions
