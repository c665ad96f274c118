#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

#include "engine/storage/Preferences.h"

namespace Modules::General {

bool CustomPreferences::GetBool(const std::string& key, bool defaultValue) {
    const int fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    return engine::Preferences::GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

void CustomPreferences::SetBool(const std::string& key, bool value, bool isSaveImmediately) {
    engine::Preferences::SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE);
    if (isSaveImmediately) {
        engine::Preferences::Save();
    }
}

std::string CustomPreferences::GetString(const std::string& key) {
    return engine::Preferences::GetString(key, std::string());
}

}  // namespace Modules::General
