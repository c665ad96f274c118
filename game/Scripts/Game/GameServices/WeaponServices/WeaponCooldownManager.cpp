/*
 * Counts down the shots of each firearm and tells the caller when a burst or the whole charge is
 * used up. DecrementShot and ResetBurstShots read the weapon's durability config, then find or
 * create the counter pair under a key made of weapon id and item index. Counters start full, and
 * the config container is fetched from the hub on first use and kept.
 */
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponCooldownManager.h"

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::WeaponServices {

void WeaponCooldownManager::Data::Reset(
    const BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig& config) {
    countOfAvailableShots = config.GetShotsInCharge();
    countOfShotsInBurst = config.GetShotsInBurst();
}

void WeaponCooldownManager::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    // Counters from an earlier start are dropped, so each weapon starts again with a full charge
    // and burst.
    weaponsKdData.clear();
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

std::string WeaponCooldownManager::Key(const std::string& weaponId, int index) {
    // Index -1 gives the plain id; index 2 of "gun" gives "gun2", so each item of one weapon
    // counts on its own.
    return index == -1 ? weaponId : weaponId + std::to_string(index);
}

std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponDurabilityConfig>
WeaponCooldownManager::Durability(const std::string& weaponId) {
    // Only a container that was found is kept. After a failure the pointer stays null, so the next
    // call asks the hub again.
    if (!weaponsConfigContainer) {
        const auto configs = GameServicesHub::ConfigsService();
        weaponsConfigContainer = configs ? configs->WeaponsConfigsContainer() : nullptr;
        if (!weaponsConfigContainer) {
            throw engine::InvalidOperationException("No weapon configs to count the shots of " + weaponId);
        }
    }
    const auto config = weaponsConfigContainer->GetConfig(weaponId);
    if (!config->DurabilityConfig()) {
        throw engine::InvalidOperationException("The weapon " + weaponId + " has no durability config");
    }
    return config->DurabilityConfig();
}

WeaponCooldownManager::Data& WeaponCooldownManager::Counter(const std::string& weaponId, int index) {
    // The config is read before the table is touched, so a weapon that throws leaves no empty
    // counter behind.
    const auto durability = Durability(weaponId);
    // An existing entry is returned unchanged; only a new one is filled from the config.
    const auto [entry, added] = weaponsKdData.try_emplace(Key(weaponId, index));
    if (added) {
        entry->second.Reset(*durability);
    }
    return entry->second;
}

CooldownResult WeaponCooldownManager::DecrementShot(const std::string& weaponId, int index) {
    const auto durability = Durability(weaponId);
    Data& data = Counter(weaponId, index);
    CooldownResult result = CooldownResult::Normal;
    // With 6 shots in the charge and 3 in the burst, shots 1 and 2 return Normal and shot 3
    // returns BurstCooldown with the burst back at 3. A burst size of 1 or less ends a burst with
    // every shot.
    if (--data.countOfShotsInBurst <= 0) {
        data.countOfShotsInBurst = durability->GetShotsInBurst();
        result = CooldownResult::BurstCooldown;
    }
    if (--data.countOfAvailableShots > 0) {
        return result;
    }
    // The end of the charge outranks the end of a burst: shot 6 in that example finishes both and
    // returns ChargeEnded. Both counts are refilled, so a burst cut short by the charge does not
    // carry over.
    data.Reset(*durability);
    return CooldownResult::ChargeEnded;
}

void WeaponCooldownManager::ResetBurstShots(const std::string& weaponId, int index) {
    const auto durability = Durability(weaponId);
    // The charge count stays as it is; only the burst starts over.
    Counter(weaponId, index).countOfShotsInBurst = durability->GetShotsInBurst();
}

}  // namespace Game::GameServices::WeaponServices

namespace {

// The hub's own container holds a cooldown manager singleton (third of three).
const Game::GameServices::GameServicesHub::OwnSingleton cooldownManagerInHub(
    Game::GameServices::GameServicesHub::OwnSingletonOrder::WeaponCooldownManager,
    [](Modules::General::Ioc::ServiceContainer& container) {
        // Bound under IWeaponCooldownManager, so users of the hub's container depend on the
        // contract and not on this class.
        Modules::General::Ioc::ServiceDescriptorExtensions::AddSingletonService<
            Game::GameServices::WeaponServices::WeaponCooldownManager,
            Game::GameServices::WeaponServices::IWeaponCooldownManager>(
            container, Modules::General::Ioc::ServiceBindingOptions::None);
    });

}  // namespace
