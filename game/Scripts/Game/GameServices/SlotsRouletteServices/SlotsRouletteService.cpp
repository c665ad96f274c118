/*
 * Decides a slot-machine spin and fills the reels to match. Initialize must first take the model
 * and configuration and build the id lists; until then a spin reports None. CalculateSpinResults
 * turns a roll into a loss, a near miss, a new card or a repeated one, and the fill helpers write
 * the shared spinResults array. New cards and win counters go to the model at once, so they
 * influence the next spin.
 */
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::SlotsRouletteServices {

namespace {

constexpr const char* LogTag = "[SlotsRouletteService]";

}  // namespace

void SlotsRouletteService::Initialize() {
    if (IsInitialized()) {
        return;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto configs = GameServicesHub::ConfigsService();
    if (!context || !configs || !configs->SlotsRouletteConfig()) {
        engine::Log::Warning(std::string(LogTag) +
                             " no player data or no slot-machine record; the slot machine stays empty");
        return;
    }
    model = context->GetChild<BusinessLogic::Models::SlotsRouletteModel>(
        BusinessLogic::Base::Entities::SlotsRoulette);
    config = configs->SlotsRouletteConfig();
    // IsInitialized stays false if the model came back null, so this part can run again; clearing
    // keeps the ids from being listed twice.
    allWeaponIds.clear();
    allCardIds.clear();
    for (const auto& [weaponId, collection] : config->CardsCollections()) {
        allWeaponIds.push_back(weaponId);
        for (const auto& [cardId, card] : collection.CardDatas().Dictionary()) {
            allCardIds.push_back(cardId);
        }
    }
    // A negative reel count would turn into a huge size in the cast, hence the floor of 0. With no
    // reels the later fills do nothing.
    spinResults.assign(static_cast<std::size_t>(std::max(0, config->SlotReelsCount())), std::string());
}

float SlotsRouletteService::Draw() {
    return engine::Random::Value();
}

const std::vector<std::string>& SlotsRouletteService::CalculateSpinResults(SpinRewardType& rewardType) {
    rewardType = SpinRewardType::None;
    if (!IsInitialized()) {
        engine::Log::Warning(std::string(LogTag) + " spin without a slot machine; nothing drawn");
        return spinResults;
    }
    // 1. The roll: scripted for the first spins.
    const auto& scripted = config->StartSpinResults();
    // The number of spins already made picks the scripted entry: with three entries, counts 0, 1
    // and 2 are scripted and count 3 is the first real draw.
    const int made = model->TotalSpinsCount();
    float roll = 0.0f;
    if (made >= 0 && static_cast<std::size_t>(made) < scripted.size()) {
        // A scripted win becomes the lowest roll, 0, which is below any positive win probability;
        // a scripted loss becomes 1, which is not below a probability of at most 1.
        roll = scripted[static_cast<std::size_t>(made)] ? 0.0f : 1.0f;
    } else {
        roll = Draw();
    }
    // 2. A loss, a near miss or not.
    if (!(roll < config->WinProbability())) {
        // The near miss takes its own draw, separate from the win roll. The fill runs only if that
        // draw passes, and if it finds no locked card the spin goes on as a plain loss.
        if (Draw() < config->TeaseProbability() && FillSpinResultsWitnTeaseCardIds()) {
            rewardType = SpinRewardType::LossTease;
            return spinResults;
        }
        rewardType = SpinRewardType::Loss;
        FillSpinResultsWithRandomCardIds();
        return spinResults;
    }
    // 3. The first weapon's cards first.
    const std::string& first = config->FirstUnlockableWeaponId();
    if (!model->AreAllCardsUnlocked(first)) {
        // The list is empty if the configuration does not know the weapon, even though the model
        // reports it incomplete; the spin then falls through to the choice of any weapon.
        const auto locked = GetLockedCardIds(first);
        if (!locked.empty()) {
            rewardType = SpinRewardType::WinNewCard;
            WinCard(first, locked);
            return spinResults;
        }
    }
    // 4. Any weapon, complete or not.
    const std::string weaponId = ArrayExtension::RandomObject(allWeaponIds);
    const auto& unlocked = model->GetUnlockedCardIds(weaponId);
    const int unlockedCount = static_cast<int>(unlocked.size());
    const auto locked = GetLockedCardIds(weaponId);
    // The order of the two tests matters: TryWinCardWithNumber draws and may raise the last-card
    // counters, so it must not run for a weapon with nothing left to win.
    if (!locked.empty() && TryWinCardWithNumber(unlockedCount)) {
        rewardType = SpinRewardType::WinNewCard;
        WinCard(weaponId, locked);
    } else if (unlockedCount == 0) {
        // A winning roll still ends as a loss here, because the weapon has no unlocked card that
        // could be repeated.
        rewardType = SpinRewardType::Loss;
        FillSpinResultsWithRandomCardIds();
    } else {
        rewardType = SpinRewardType::WinRepeatedCard;
        FillSpinResults(ArrayExtension::RandomObject(unlocked));
        model->IncrementTotalWinsCount();
    }
    return spinResults;
}

// Shows the chosen card on every reel and unlocks it in the model. The candidates must not be
// empty; both callers check this first.
void SlotsRouletteService::WinCard(const std::string& weaponId, const std::vector<std::string>& candidates) {
    const std::string cardId = ArrayExtension::RandomObject(candidates);
    FillSpinResults(cardId);
    model->IncrementTotalWinsCount();
    model->AddUnlockedCard(weaponId, cardId);
}

// Uses the number of cards already unlocked as the index into the probabilities. With four
// entries, counts 0 to 2 compare the draw with their own entry, count 3 follows the last-card
// rules below, and 4 or more cannot win.
bool SlotsRouletteService::TryWinCardWithNumber(int unlockedCount) {
    const auto& probabilities = config->CardNumberProbabilities();
    if (unlockedCount < 0 || static_cast<std::size_t>(unlockedCount) >= probabilities.size()) {
        return false;
    }
    const float v = Draw();
    if (static_cast<std::size_t>(unlockedCount) != probabilities.size() - 1) {
        return v < probabilities[static_cast<std::size_t>(unlockedCount)];
    }
    bool passed = false;
    // Until a last card has been won, the chance is a plain draw against its own probability. The
    // play is counted whether or not it wins.
    if (model->TotalLastCardWins() == 0) {
        model->IncrementTotalLastCardPlays();
        passed = v < config->FirstLastCardWinProbability();
    } else {
        const int plays = model->TotalLastCardPlays();
        // From the second last card on, the past win rate decides and the draw v plays no part.
        // One win in 4 plays gives 0.25, which passes a threshold of 0.3 but not one of 0.2. The
        // rate is taken before this play is counted, and the cast avoids integer division, which
        // would give 0.
        const double rate = plays == 0 ? 0.0 : static_cast<double>(model->TotalLastCardWins()) / plays;
        model->IncrementTotalLastCardPlays();
        passed = rate < config->LastCardWinLossThreshold();
    }
    if (passed) {
        model->IncrementTotalLastCardWins();
    }
    return passed;
}

// Makes each reel differ from the one before it, so two or more reels cannot all match while there
// are two distinct ids. Reels further apart may match, as in A, B, A.
void SlotsRouletteService::FillSpinResultsWithRandomCardIds() {
    if (spinResults.empty() || allCardIds.empty()) {
        return;
    }
    spinResults[0] = ArrayExtension::RandomObject(allCardIds);
    for (std::size_t reel = 1; reel < spinResults.size(); ++reel) {
        spinResults[reel] = FindOtherCardId(spinResults[reel - 1]);
    }
}

bool SlotsRouletteService::FillSpinResultsWitnTeaseCardIds() {
    // Shuffling makes the first weapon with a locked card a random one. It reorders the member
    // itself, so callers of AllWeaponIds must not rely on its order.
    ArrayExtension::Shuffle(allWeaponIds);
    for (const auto& weaponId : allWeaponIds) {
        const auto locked = GetLockedCardIds(weaponId);
        if (locked.empty()) {
            continue;
        }
        FillSpinResults(ArrayExtension::RandomObject(locked));
        if (!spinResults.empty()) {
            // Only the last reel is changed, turning A, A, A into A, A, B. The teased card stays
            // locked in the model.
            spinResults.back() = FindOtherCardId(spinResults.back());
        }
        return true;
    }
    return false;
}

void SlotsRouletteService::FillSpinResults(const std::string& cardId) {
    std::fill(spinResults.begin(), spinResults.end(), cardId);
}

// Tries random draws first, with a fixed limit so that a list of mostly equal ids cannot keep it
// looping. Gives back cardId itself only when no other id exists.
std::string SlotsRouletteService::FindOtherCardId(const std::string& cardId) const {
    for (int draw = 0; draw < MaxOtherCardDraws; ++draw) {
        std::string other = ArrayExtension::RandomObject(allCardIds);
        if (other != cardId) {
            return other;
        }
    }
    // Unlucky draws (or a single distinct id, which the record check refuses): the next different id.
    const auto at = std::find(allCardIds.begin(), allCardIds.end(), cardId);
    const std::size_t start = at == allCardIds.end() ? 0 : static_cast<std::size_t>(at - allCardIds.begin());
    for (std::size_t step = 1; step <= allCardIds.size(); ++step) {
        // The walk starts just after cardId and wraps round: for C in A, B, C the start is 2, and
        // step 1 gives (2 + 1) % 3 = 0, which is A.
        const std::string& other = allCardIds[(start + step) % allCardIds.size()];
        if (other != cardId) {
            return other;
        }
    }
    return cardId;
}

int SlotsRouletteService::TotalUnlockedWeaponsCount() const {
    if (!model) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(allWeaponIds.begin(), allWeaponIds.end(),
                      [this](const std::string& id) { return model->AreAllCardsUnlocked(id); }));
}

std::vector<std::string> SlotsRouletteService::GetLockedCardIds(const std::string& weaponId) const {
    if (!model) {
        return {};
    }
    return GetLockedCardIds(weaponId, model->GetUnlockedCardIds(weaponId));
}

// Needs only the configuration, so it also works with a list that does not come from the model. An
// unknown weapon gives an empty list, the same answer as a complete one.
std::vector<std::string> SlotsRouletteService::GetLockedCardIds(
    const std::string& weaponId, const std::vector<std::string>& unlockedCardIds) const {
    std::vector<std::string> locked;
    const auto* collection = config ? config->CardsCollections().Find(weaponId) : nullptr;
    if (collection == nullptr) {
        return locked;
    }
    for (const auto& [cardId, card] : collection->CardDatas().Dictionary()) {
        if (std::find(unlockedCardIds.begin(), unlockedCardIds.end(), cardId) == unlockedCardIds.end() &&
            std::find(locked.begin(), locked.end(), cardId) == locked.end()) {
            locked.push_back(cardId);
        }
    }
    return locked;
}

}  // namespace Game::GameServices::SlotsRouletteServices
