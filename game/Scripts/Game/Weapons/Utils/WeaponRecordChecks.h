#pragma once

#include <string>

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
class WeaponsConfigsContainer;
}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

namespace Game::Weapons::Utils {

// The load checks of the weapon records against their templates: a template with a swish or knock
// activator needs that sound list on the record's effects, and a touch-length converter needs
// maxLength above minLength. Every record's damage tables must have ascending keys. A fault raises
// engine::ContentException naming the file and key.
class WeaponRecordChecks {
public:
    // `file` is the record's file; a record without template has its damage tables checked only.
    static void CheckWeapon(const std::string& file,
                            const BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig& config);
    // Every record of the catalogue, in stored order; a missing record is left to its users.
    static void CheckWeapons(
        const BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer& weapons);
};

}  // namespace Game::Weapons::Utils
