/*
 * Keeps player settings and progress in the preference store, with no copy in memory, so getters
 * read the store on each call. The switches go through CustomPreferences as bools, the level and
 * the counts through engine::Preferences as ints. The int setters write only on a change, and the
 * level setter alone also raises an event.
 */
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::General::Statistics {

namespace {

// Stores the value only when it differs from the stored one; true when it was written.
bool StoreIfChanged(const char* key, int value, int defaultValue) {
    // An unset key compares as its default, so setting level 1 on a fresh store writes nothing and
    // returns false.
    if (engine::Preferences::GetInt(key, defaultValue) == value) {
        return false;
    }
    engine::Preferences::SetInt(key, value);
    return true;
}

}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    return CustomPreferences::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}

void StatisticsManager::SetIsVibrationEnabled(bool value) {
    CustomPreferences::SetBool(SettingsVibrationState, value);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPreferences::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}

void StatisticsManager::SetIsMusicEnabled(bool value) {
    CustomPreferences::SetBool(SettingsMusicState, value);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPreferences::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}

void StatisticsManager::SetIsSoundEnabled(bool value) {
    CustomPreferences::SetBool(SettingsSoundState, value);
}

int StatisticsManager::CurrentLevelNumber() const {
    return engine::Preferences::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}

void StatisticsManager::SetCurrentLevelNumber(int value) {
    // Setting the level it already has raises no event, so a listener that sets the same level
    // again does not loop.
    if (StoreIfChanged(CurrentLevelNumberKey, value, CurrentLevelNumberByDefault)) {
        onCurrentLevelChanged.Invoke(value);
    }
}

int StatisticsManager::CurrentKeysCount() const {
    return engine::Preferences::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}

void StatisticsManager::SetCurrentKeysCount(int value) {
    StoreIfChanged(CurrentKeysCountKey, value, CurrentKeysCountByDefault);
}

int StatisticsManager::CurrentStarsCount() const {
    return engine::Preferences::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}

void StatisticsManager::SetCurrentStarsCount(int value) {
    StoreIfChanged(CurrentStarsCountKey, value, CurrentStarsCountByDefault);
}

int StatisticsManager::SoftCurrency() const {
    return engine::Preferences::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}

void StatisticsManager::SetSoftCurrency(int value) {
    StoreIfChanged(SoftCurrencyKey, value, SoftCurrencyDefault);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPreferences::GetString(CountryCodeKey);
}

void StatisticsManager::SetCountryCode(const std::string& value) {
    engine::Preferences::SetString(CountryCodeKey, value);
}

bool StatisticsManager::IsLocatedInChina() const {
    const std::string code = CountryCode();
    const std::string_view china = ChinaCountryCode;
    // The size test must come first: std::equal takes its length from code and would read past the
    // end of china for a longer one. "CN" matches; "CHN" and an empty code do not.
    return code.size() == china.size() &&
           std::equal(code.begin(), code.end(), china.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace Modules::General::Statistics
