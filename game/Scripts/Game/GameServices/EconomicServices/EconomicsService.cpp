/*
 * Turns damage into soft coins, paid through the currency service. Each hit pays at once and also
 * adds its damage share to a per-weapon list; the knock-out then walks that list and pays a
 * second, weighted sum. The list and the running total survive the knock-out and are cleared by
 * the next hit. Missing configs or a missing KO multiplier lower the pay instead of raising an
 * error.
 */
#include "game/Scripts/Game/GameServices/EconomicServices/EconomicsService.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterEconomicsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::EconomicServices {

namespace {

using BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;
using BusinessLogic::Descriptions::CharacterDescriptions::CharacterEconomicsConfig;

constexpr const char* SoftKey = "Soft";

std::shared_ptr<BusinessLogic::Base::IContextService> Context() {
    return Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
}

std::shared_ptr<CharacterConfigsContainer> Characters() {
    const auto configs = GameServicesHub::ConfigsService();
    return configs ? configs->CharacterConfigsContainer() : nullptr;
}

std::shared_ptr<CharacterEconomicsConfig> Coefficients() {
    const auto characters = Characters();
    return characters ? characters->CharacterEconomicsConfig().Get() : nullptr;
}

// Answers 0 without a health config, which the hit calculation turns into a share of 0. Without a
// player context the hit points of level index 0 are used.
float HitPoints() {
    const auto characters = Characters();
    const auto health = characters ? characters->CharacterHealthConfig().Get() : nullptr;
    if (!health) {
        return 0.0f;
    }
    const auto context = Context();
    const int level =
        context ? context->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel")->CurrentLevelIndex()
                : 0;
    return static_cast<float>(health->HitPointsAt(level));
}

// The coefficient of the weapon's repeat count: the table's entry, its last one beyond the end, 0
// for an empty table.
float Coefficient(const std::vector<float>& table, const std::string& weaponId) {
    // Besides giving the 0, this keeps size() - 1 below from wrapping around on an empty table.
    if (table.empty()) {
        return 0.0f;
    }
    const auto ko = GameServicesHub::KoService();
    const int repeat = ko ? ko->GetCountLevelsOfRepeatWeapon(weaponId) : 0;
    // With three entries, a repeat count of 1 picks index 1 and a count of 5 picks index 2. A
    // negative count is raised to 0 before the cast, which would otherwise make it a huge index.
    const auto index = std::min(static_cast<std::size_t>(std::max(repeat, 0)), table.size() - 1);
    return table[index];
}

int Reward(const BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig* config, bool kill) {
    if (config == nullptr || !config->WeaponEconomicsConfig()) {
        return 0;
    }
    return kill ? config->WeaponEconomicsConfig()->KillReward()
                : config->WeaponEconomicsConfig()->HitReward();
}

}  // namespace

// Finds or appends the weapon's entry. The reference points into the vector, so it holds only
// until the next append or clear. A later hit with another config for the same id keeps the stored
// one, which sets the kill reward.
EconomicsService::WeaponDamage& EconomicsService::Entry(const std::string& weaponId,
                                                        const WeaponConfigPtr& config) {
    for (WeaponDamage& entry : damageData) {
        if (entry.weaponId == weaponId) {
            return entry;
        }
    }
    damageData.push_back(WeaponDamage{weaponId, 0.0f, config});
    return damageData.back();
}

void EconomicsService::CalculateHitCoins(const std::string& weaponId, const WeaponConfigPtr& weaponConfig,
                                         float damage) {
    // Clearing waits for this hit rather than happening at the knock-out, so the bout's total can
    // still be read in between.
    if (wasKnockedOut) {
        wasKnockedOut = false;
        lastSoftCoinTotalReward = 0.0f;
        damageData.clear();
    }
    const float hitPoints = HitPoints();
    // The check avoids dividing by zero. 30 damage against 120 hit points is a share of 0.25; with
    // a hit reward of 40 and a coefficient of 0.5 that pays 5 coins.
    const float share = hitPoints > 0.0f ? std::clamp(damage / hitPoints, 0.0f, 1.0f) : 0.0f;
    const auto coefficients = Coefficients();
    const float coefficient = coefficients ? Coefficient(coefficients->HitCoeffs, weaponId) : 0.0f;
    // Recorded even when the hit itself pays 0, because the knock-out uses other rewards and
    // coefficients. Only single hits are clamped, so a weapon's sum can exceed 1.
    Entry(weaponId, weaponConfig).share += share;
    const float coins = share * static_cast<float>(Reward(weaponConfig.get(), false)) * coefficient;
    lastSoftCoinTotalReward += coins;
    if (const auto currency = GameServicesHub::CurrencyService()) {
        currency->AddSmallToken(coins);
    }
}

void EconomicsService::CalculateKillCoins() {
    const auto coefficients = Coefficients();
    float raw = 0.0f;
    for (const WeaponDamage& entry : damageData) {
        // The repeat count is looked up now, not taken from the time of the hits.
        const float coefficient = coefficients ? Coefficient(coefficients->KoCoeffs, entry.weaponId) : 0.0f;
        raw += entry.share * static_cast<float>(Reward(entry.config.get(), true)) * coefficient;
    }
    // The total takes the sum before multiplier and limits, so it can differ from the payout: a
    // raw 8 with multiplier 2 adds 8 here but pays 16.
    lastSoftCoinTotalReward += raw;
    const float value = raw * GetKoMultiplicator();
    // A multiplier of 0, as when the resource is missing, makes the value 0 and so still pays the
    // minimum.
    const float paid = value < static_cast<float>(MinKoReward) ? static_cast<float>(MinKoReward)
                                                               : std::min(value, MaxKoReward);
    if (const auto currency = GameServicesHub::CurrencyService()) {
        currency->AddSmallToken(paid);
    }
    wasKnockedOut = true;
}

void EconomicsService::AddKoDoubleMultiplicator() {
    // Unlike the multiplier's getter, storing needs the player data and throws without it.
    const auto context = Context();
    if (!context) {
        throw engine::InvalidOperationException("The player data is not registered");
    }
    context->GetChild<BusinessLogic::Models::SimpleResourceCollection>("SimpleResources")
        ->AddKoMultiplicator(SoftKey, 2.0f);
}

// Any stored value other than 0 counts, including 1.
bool EconomicsService::HasKoMultiplicator() const {
    return GetKoMultiplicator() != 0.0f;
}

float EconomicsService::GetKoMultiplicator() const {
    const auto context = Context();
    if (!context) {
        return 0.0f;
    }
    const auto resources =
        context->GetChild<BusinessLogic::Models::SimpleResourceCollection>("SimpleResources");
    std::shared_ptr<BusinessLogic::Models::SimpleResource> soft;
    if (!resources || !resources->TryGetChild(SoftKey, soft)) {
        return 0.0f;
    }
    return soft->KoMultiplicator();
}

}  // namespace Game::GameServices::EconomicServices
