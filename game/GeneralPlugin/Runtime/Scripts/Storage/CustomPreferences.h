#pragma once

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/DateTime.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/base/NumberText.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"

namespace Modules::General {

// Typed reads and writes over the application's key/value preference store, with the SDK's
// encodings (binding for every reader and writer of these keys):
//   bool      integer 1 or 0; only exactly 1 reads as true
//   double    text in "G17" (invariant culture: "." is the decimal point)
//   date-time text: the signed decimal of DateTime::ToBinary
//   enum      text: the value's name (engine::EnumNames), case-sensitive
//   object    text: compact JSON; no object is the empty text
// Setters write without saving unless isSaveImmediately; DeleteKey and DeleteAll save. A stored text
// that does not read as the asked type gives the call's default with a warning naming the key, and
// stays stored until a setter replaces it. None of these throws.
class CustomPreferences {
public:
    static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr const char* DEFAULT_STRING = "";
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;
    static engine::DateTime DEFAULT_DATE_TIME() { return engine::DateTime::MinValue(); }

    // Only a stored 1 is true; a missing key is false.
    static bool GetBool(const std::string& key);
    // Only a stored 1 is true; a missing key reads as the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value, bool isSaveImmediately = false);

    static int GetInt(const std::string& key, int defaultValue = DEFAULT_INT_VALUE);
    static void SetInt(const std::string& key, int value, bool isSaveImmediately = false);

    static float GetFloat(const std::string& key, float defaultValue = DEFAULT_FLOAT_VALUE);
    static void SetFloat(const std::string& key, float value, bool isSaveImmediately = false);

    // Sign, decimal point, exponent, "," groups and white space around are accepted; anything
    // else (and a missing or empty text) gives the default.
    static double GetDouble(const std::string& key, double defaultValue = DEFAULT_DOUBLE_VALUE);
    static void SetDouble(const std::string& key, double value, bool isSaveImmediately = false);

    // The stored text, or the empty text when the key is missing.
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value, bool isSaveImmediately = false);

    // A local date-time reads back as the same instant in the current zone.
    static engine::DateTime GetDateTime(const std::string& key);
    static engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue);
    static void SetDateTime(const std::string& key, engine::DateTime value, bool isSaveImmediately = false);

    template <engine::NamedEnum T>
    static T GetEnumValue(const std::string& key, T defaultValue = T{}) {
        const std::string text = GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        if (const auto value = engine::EnumFromName<T>(text)) {
            return *value;
        }
        WarnUnreadable(key, "a name of its enumeration");
        return defaultValue;
    }
    template <engine::NamedEnum T>
    static void SetEnumValue(const std::string& key, T value, bool isSaveImmediately = false) {
        SetString(key, engine::EnumToName(value), isSaveImmediately);
    }

    // Objects are read with the content reader (records, containers, numbers, texts); when that
    // fails, once more with comments allowed and a number given as text accepted.
    template <class T>
    static T GetObjectValue(const std::string& key, T defaultValue = T{}) {
        const std::string text = GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        if (auto value = ReadJson<T>(key, text, false)) {
            return std::move(*value);
        }
        if (auto value = ReadJson<T>(key, text, true)) {
            return std::move(*value);
        }
        WarnUnreadable(key, "JSON of the asked type");
        return defaultValue;
    }
    // Written through engine::ContentWriter (records by their field list); an empty pointer or
    // optional is the empty text.
    template <class T>
    static void SetObjectValue(const std::string& key, const T& value, bool saveImmediately = false) {
        SetString(key, WriteJson(value), saveImmediately);
    }

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

private:
    static void WarnUnreadable(const std::string& key, const char* expected);

    template <class T>
    static std::string WriteJson(const T& value) {
        if constexpr (requires {
                          value == nullptr;
                          *value;
                      }) {
            return value == nullptr ? std::string() : WriteJson(*value);
        } else if constexpr (requires {
                                 value.has_value();
                                 *value;
                             }) {
            return value.has_value() ? WriteJson(*value) : std::string();
        } else {
            return engine::ContentWriter().Write(value).dump();
        }
    }

    template <class T>
    static std::optional<T> ReadJson(const std::string& key, const std::string& text, bool lenient) {
        try {
            engine::Json root = engine::Json::parse(text, nullptr, true, lenient);
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                if (lenient && root.is_string()) {
                    const auto number = engine::NumberText::TryParseDouble(root.get<std::string>());
                    if (!number || (std::is_integral_v<T> &&
                                    (std::trunc(*number) != *number || std::fabs(*number) >= 9.0e18))) {
                        return std::nullopt;
                    }
                    root = std::is_integral_v<T> ? engine::Json(static_cast<std::int64_t>(*number))
                                                 : engine::Json(*number);
                }
            }
            T value{};
            engine::ContentReader reader("preference " + key, root);
            reader.Read(value);
            return value;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

}  // namespace Modules::General
