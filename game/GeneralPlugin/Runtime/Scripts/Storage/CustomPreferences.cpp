/*
 * Turns typed values into the integers, floats and texts the engine's store is given here, and
 * back. Bools travel through the integer calls, doubles and date-times through the string ones.
 * Setters write first and then let SaveIf decide about saving, so a run of writes can share one
 * save at its end. The getters write nothing back, even when a stored text cannot be read.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

namespace Modules::General {

namespace {

constexpr const char* LogContext = "CustomPreferences";

void SaveIf(bool save) {
    if (save) {
        engine::Preferences::Save();
    }
}

}  // namespace

void CustomPreferences::WarnUnreadable(const std::string& key, const char* expected) {
    engine::Log::Warning("The preference \"" + key + "\" does not hold " + expected +
                             "; the default is used and the stored text is kept",
                         LogContext);
}

bool CustomPreferences::GetBool(const std::string& key) {
    // A missing key gives GetInt's default of 0, which is not 1 and so reads as false; a stored 2
    // is false too.
    return GetInt(key) == BOOL_TRUE_INT_VALUE;
}

bool CustomPreferences::GetBool(const std::string& key, bool defaultValue) {
    // The default goes through the same comparison as a stored number. With a default of true, a
    // missing key yields 1 and reads true, while a stored 2 still reads false.
    const int fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    return engine::Preferences::GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

void CustomPreferences::SetBool(const std::string& key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

int CustomPreferences::GetInt(const std::string& key, int defaultValue) {
    return engine::Preferences::GetInt(key, defaultValue);
}

void CustomPreferences::SetInt(const std::string& key, int value, bool isSaveImmediately) {
    engine::Preferences::SetInt(key, value);
    SaveIf(isSaveImmediately);
}

float CustomPreferences::GetFloat(const std::string& key, float defaultValue) {
    return engine::Preferences::GetFloat(key, defaultValue);
}

void CustomPreferences::SetFloat(const std::string& key, float value, bool isSaveImmediately) {
    engine::Preferences::SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

double CustomPreferences::GetDouble(const std::string& key, double defaultValue) {
    const std::string text = GetString(key);
    // An empty text counts as missing, so storing "" under the key has the same effect here as
    // having no key.
    if (text.empty()) {
        return defaultValue;
    }
    try {
        if (const auto value = engine::NumberText::TryParseDouble(text, true)) {
            return *value;
        }
    } catch (const std::exception&) {
        // An overflowing magnitude reads as the default, as any text that does not parse.
    }
    return defaultValue;
}

void CustomPreferences::SetDouble(const std::string& key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough for any finite double to survive the trip through
    // text; fewer could return a neighbouring value.
    SetString(key, engine::NumberText::FormatDouble(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

std::string CustomPreferences::GetString(const std::string& key) {
    return engine::Preferences::GetString(key, std::string());
}

std::string CustomPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return engine::Preferences::GetString(key, defaultValue);
}

void CustomPreferences::SetString(const std::string& key, const std::string& value, bool isSaveImmediately) {
    engine::Preferences::SetString(key, value);
    SaveIf(isSaveImmediately);
}

engine::DateTime CustomPreferences::GetDateTime(const std::string& key) {
    return GetDateTime(key, DEFAULT_DATE_TIME());
}

engine::DateTime CustomPreferences::GetDateTime(const std::string& key, engine::DateTime defaultValue) {
    const std::string text = GetString(key);
    // Empty means missing here, so the default is returned before the parse and no warning is
    // logged.
    if (text.empty()) {
        return defaultValue;
    }
    try {
        // Both steps sit inside the try: a text that is no 64-bit integer and a number that
        // FromBinary rejects by throwing end in the same warning and default.
        return engine::DateTime::FromBinary(engine::NumberText::ParseInt64(text));
    } catch (const std::exception&) {
        WarnUnreadable(key, "a date and time");
        return defaultValue;
    }
}

void CustomPreferences::SetDateTime(const std::string& key, engine::DateTime value, bool isSaveImmediately) {
    // The text must stay the plain signed decimal of ToBinary, since GetDateTime parses exactly
    // that; another date format would read back as the default.
    SetString(key, engine::NumberText::FormatSigned(value.ToBinary()), isSaveImmediately);
}

bool CustomPreferences::HasKey(const std::string& key) {
    return engine::Preferences::HasKey(key);
}

void CustomPreferences::DeleteKey(const std::string& key) {
    engine::Preferences::DeleteKey(key);
}

void CustomPreferences::DeleteAll() {
    engine::Preferences::DeleteAll();
}

void CustomPreferences::Save() {
    engine::Preferences::Save();
}

}  // namespace Modules::General
