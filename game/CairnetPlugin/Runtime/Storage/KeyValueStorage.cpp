/*
 * Backs the key/value interface with CustomPreferences, which is reached through static calls, so
 * PreferencesStorage objects hold no state of their own and all see the same entries.
 */
#include "game/CairnetPlugin/Runtime/Storage/KeyValueStorage.h"

#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::Cairnet::Storage {

using Preferences = Modules::General::CustomPreferences;

bool PreferencesStorage::ContainsKey(const std::string& key) {
    return Preferences::HasKey(key);
}

bool PreferencesStorage::Remove(const std::string& key) {
    if (!Preferences::HasKey(key)) {
        return false;
    }
    Preferences::DeleteKey(key);
    return true;
}

std::optional<std::string> PreferencesStorage::TryGetValue(const std::string& key) {
    // Asked first so that a missing key gives nullopt, while a key holding an empty text gives
    // that empty text.
    if (!Preferences::HasKey(key)) {
        return std::nullopt;
    }
    return Preferences::GetString(key);
}

void PreferencesStorage::Save() {
    Preferences::Save();
}

std::string PreferencesStorage::Get(const std::string& key) {
    return Preferences::GetString(key);
}

void PreferencesStorage::Set(const std::string& key, const std::string& value) {
    Preferences::SetString(key, value);
}

}  // namespace Modules::Cairnet::Storage
