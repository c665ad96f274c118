#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Game::BusinessLogic::Descriptions {
class OffersConfigsContainer;
class SlotsRouletteConfig;
}  // namespace Game::BusinessLogic::Descriptions

namespace Game::BusinessLogic::Models {

// The checks of the offer and slot-machine records against the weapon configuration: every weapon
// id a record names is configured, and every weapon of the slot-machine route has a cards
// collection. A fault raises engine::ContentException naming the record's file and key.
class RecordWeaponChecks {
public:
    // (key, weapon id) of every weapon a record names, in stored order.
    using Names = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* OffersFile = "Configs/Economy/OffersConfigsContainer.json";
    static constexpr const char* SlotsFile = "Configs/Economy/SlotsRouletteConfig.json";

    static Names WeaponIdsOf(const Descriptions::OffersConfigsContainer& offers);
    static Names WeaponIdsOf(const Descriptions::SlotsRouletteConfig& slots);

    // A record that is absent (nullptr) is not checked.
    static void Check(const std::set<std::string>& configured, const std::vector<std::string>& slotsRoute,
                      const Descriptions::OffersConfigsContainer* offers,
                      const Descriptions::SlotsRouletteConfig* slots);
    // Check with the weapon catalogue and the records of the configuration service.
    static void CheckConfiguredRecords();
};

}  // namespace Game::BusinessLogic::Models
