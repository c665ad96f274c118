/*
 * Picks the items that fill a roulette wheel and, by chance, a voice clip. A level's fixed entry
 * is looked up by level index, and an entry without an item falls through to the weighted draw
 * over the list under RandomPoolKey. The current level and the state of weapon fragments are read
 * from the context service on every call, so the answers change as the game progresses. Returned
 * items are the config's own shared objects, so a reward amount kept in one stays with the pool.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"

namespace Game::BusinessLogic::Descriptions {

namespace {

// Draws before the pool is searched for a payable item directly; keeps the weighted draw's
// frequencies while ending for sure.
constexpr int MaxRedraws = 64;

}  // namespace

int RouletteConfig::CurrentLevelIndex() {
    const auto context = Modules::General::Services::GetService<Base::IContextService>();
    const auto level = context ? context->GetChild<Models::CurrentLevel>("CurrentLevel") : nullptr;
    // Without a context or level the index is 0, so an entry under key 0 then counts as the
    // current level's.
    return level ? level->CurrentLevelIndex() : 0;
}

bool RouletteConfig::IsCouponInLevelReward() const {
    return hardCodedRouletteItems.Dictionary().ContainsKey(CurrentLevelIndex());
}

int RouletteConfig::GetTargetLevelForCoupon() const {
    const int level = CurrentLevelIndex();
    return hardCodedRouletteItems.Dictionary().ContainsKey(level) ? level : -1;
}

std::shared_ptr<RouletteConfig::Item> RouletteConfig::GetHardcodedRouletteData(int levelIndex) {
    const auto* entry = hardCodedRouletteItems.Dictionary().Find(levelIndex);
    if (entry == nullptr) {
        return nullptr;
    }
    // Find gives a pointer to the stored shared_ptr: a null pointer means no entry, a null
    // shared_ptr means an entry without an item.
    return *entry ? *entry : GetRandomRouletteData();
}

bool RouletteConfig::IsSpent(const Item& item) {
    const auto* weaponItem = dynamic_cast<const RouletteDescriptions::WeaponRouletteData*>(&item);
    if (weaponItem == nullptr) {
        return false;
    }
    const auto context = Modules::General::Services::GetService<Base::IContextService>();
    const auto fragments = context ? context->GetChild<Models::WeaponCollection>("FragmentWeapons") : nullptr;
    std::shared_ptr<Models::Weapon> weapon;
    if (!fragments || !fragments->TryGetChild(weaponItem->weaponId, weapon)) {
        engine::Log::Error("[RouletteConfig] the roulette weapon \"" + weaponItem->weaponId +
                           "\" is not in FragmentWeapons; its cell is not drawn");
        // Counting an unknown weapon as spent keeps it out of the draw.
        return true;
    }
    return weapon->Check();
}

std::shared_ptr<RouletteConfig::Item> RouletteConfig::GetRandomRouletteData() {
    const auto* found = randomizedRouletteDataContainer.Dictionary().Find(RandomPoolKey);
    if (found == nullptr) {
        engine::Log::Error("[RouletteConfig] the roulette pool has no list under -1");
        return nullptr;
    }
    const ItemList& pool = *found;
    float sum = 0.0f;
    bool payable = false;
    for (const auto& item : pool) {
        if (item) {
            // Spent items keep their weight here, since the walk below also counts them; both must
            // add up the same items.
            sum += static_cast<float>(item->Weight());
            payable = payable || !IsSpent(*item);
        }
    }
    if (!payable) {
        return nullptr;
    }
    for (int attempt = 0; attempt < MaxRedraws; ++attempt) {
        const float target = sum * engine::Random::Value();
        float total = 0.0f;
        for (const auto& item : pool) {
            if (!item) {
                continue;
            }
            total += static_cast<float>(item->Weight());
            // With weights 10, 30 and 60 and a random value of 0.35, target is 35; the running
            // total goes 10, 40, so the second item is picked.
            if (target <= total) {
                if (!IsSpent(*item)) {
                    return item;
                }
                // Leaves only the walk over the pool; the next attempt draws a new target.
                break;
            }
        }
    }
    // Only spent items keep coming up (or the payable ones weigh nothing): the first payable one.
    for (const auto& item : pool) {
        if (item && !IsSpent(*item)) {
            return item;
        }
    }
    return nullptr;
}

const engine::AssetRef<engine::AudioClip>* RouletteConfig::GetVoiceSoundName() const {
    const int draw = engine::Random::Range(0, 100);
    // A probability of 0.25 gives 25, which exceeds the draws 0 to 24, so 25 of 100 draws yield a
    // clip.
    if (!(tobbleVoiceProbability * 100.0f > static_cast<float>(draw)) || tobbleVoiceSounds.empty()) {
        return nullptr;
    }
    return &tobbleVoiceSounds[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(tobbleVoiceSounds.size())))];
}

}  // namespace Game::BusinessLogic::Descriptions
