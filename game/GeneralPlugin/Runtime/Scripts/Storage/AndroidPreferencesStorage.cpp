/*
 * Passes each storage call straight to CustomPreferences with the key unchanged, so a text kept
 * here shares its entry with any preference of the same name.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Storage/AndroidPreferencesStorage.h"

#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::General {

std::string AndroidPreferencesStorage::Load(const std::string& key) {
    return CustomPreferences::GetString(key);
}

void AndroidPreferencesStorage::Save(const std::string& key, const std::string& value) {
    CustomPreferences::SetString(key, value, false);
}

void AndroidPreferencesStorage::Remove(const std::string& key) {
    CustomPreferences::DeleteKey(key);
}

}  // namespace Modules::General
