#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Game::BusinessLogic::Descriptions {
class OffersConfigsContainer;
class PurchasesConfig;
class RouletteConfig;
class SlotsRouletteConfig;
}  // namespace Game::BusinessLogic::Descriptions

namespace Game::BusinessLogic::Models {

// The checks of the offer, slot-machine, roulette and purchases records against the weapon
// configuration: every weapon id a record names is configured, every weapon of the slot-machine
// route has a cards collection, the roulette's fragment items name weapons of "FragmentWeapons",
// every Weapon reward names a weapon of "RealCurrencyWeapons", and the three subscriptions have
// buy info. A fault raises engine::ContentException naming the record's file and key.
class RecordWeaponChecks {
public:
    // (key, weapon id) of every weapon a record names, in stored order.
    using Names = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* OffersFile = "Configs/Economy/OffersConfigsContainer.json";
    static constexpr const char* SlotsFile = "Configs/Economy/SlotsRouletteConfig.json";
    static constexpr const char* RouletteFile = "Configs/Economy/RouletteConfig.json";
    static constexpr const char* PurchasesFile = "Configs/Economy/PurchasesConfig.json";

    static Names WeaponIdsOf(const Descriptions::OffersConfigsContainer& offers);
    static Names WeaponIdsOf(const Descriptions::SlotsRouletteConfig& slots);
    // The fragment items of the pools and of the fixed items.
    static Names WeaponIdsOf(Descriptions::RouletteConfig& roulette);
    // The Weapon rewards.
    static Names WeaponIdsOf(const Descriptions::PurchasesConfig& purchases);

    // A record that is absent (nullptr) is not checked.
    static void Check(const std::set<std::string>& configured, const std::vector<std::string>& slotsRoute,
                      const Descriptions::OffersConfigsContainer* offers,
                      const Descriptions::SlotsRouletteConfig* slots);
    // fragmentWeapons and realCurrencyWeapons: the weapons of "FragmentWeapons" and
    // "RealCurrencyWeapons". A record that is absent (nullptr) is not checked.
    static void Check(const std::set<std::string>& fragmentWeapons,
                      const std::set<std::string>& realCurrencyWeapons,
                      Descriptions::RouletteConfig* roulette, const Descriptions::PurchasesConfig* purchases);
    // Check with the weapon catalogue and the records of the configuration service.
    static void CheckConfiguredRecords();
};

}  // namespace Game::BusinessLogic::Models
