/*
 * Passes loads, saves and removals to CustomPreferences under unchanged keys; Save hands over
 * false, so a written text is not saved at once.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Storage/EditorStorage.h"

#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::General {

std::string EditorStorage::Load(const std::string& key) {
    return CustomPreferences::GetString(key);
}

void EditorStorage::Save(const std::string& key, const std::string& value) {
    CustomPreferences::SetString(key, value, false);
}

void EditorStorage::Remove(const std::string& key) {
    CustomPreferences::DeleteKey(key);
}

}  // namespace Modules::General
