#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"
#include "engine/storage/Preferences.h"

namespace Modules::General {

// How the data state mirrors a value of type T in the preference store, under the whole path as
// key: int and float natively, text as text, bool as the integer 1 or 0 (only 1 is true),
// date-time as the decimal of DateTime::ToBinary; any other type as plain JSON through
// engine::ContentWriter (doubles and enums as JSON numbers, a null pointer as null). Bools and date-times
// match CustomPreferences.
template <class T>
struct DataStateEncoding {
    static void Write(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, int>) {
            engine::Preferences::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::Preferences::SetFloat(key, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            engine::Preferences::SetString(key, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            engine::Preferences::SetInt(key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            engine::Preferences::SetString(key, engine::NumberText::FormatSigned(value.ToBinary()));
        } else {
            engine::Preferences::SetString(key, ToJson(value).dump());
        }
    }

    // The stored value, or defaultValue when the key is missing. A stored text that does not read
    // as T is logged and counts as missing; the store keeps it.
    static T Read(const std::string& key, const T& defaultValue) {
        if constexpr (std::is_same_v<T, int>) {
            return engine::Preferences::GetInt(key, defaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::Preferences::GetFloat(key, defaultValue);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return engine::Preferences::GetString(key, defaultValue);
        } else if constexpr (std::is_same_v<T, bool>) {
            return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
        } else {
            const std::string text = engine::Preferences::GetString(key);
            if (text.empty()) {
                return defaultValue;
            }
            try {
                if constexpr (std::is_same_v<T, engine::DateTime>) {
                    return engine::DateTime::FromBinary(engine::NumberText::ParseInt64(text));
                } else {
                    T value{};
                    const engine::Json root = engine::Json::parse(text);
                    engine::ContentReader reader("data state " + key, root);
                    reader.Read(value);
                    return value;
                }
            } catch (const std::exception&) {
                engine::Log::Warning(
                    "The stored value of \"" + key + "\" does not read as its type; the default is used",
                    "DataState");
                return defaultValue;
            }
        }
    }

    static engine::Json ToJson(const T& value) { return engine::ContentWriter().Write(value); }
};

}  // namespace Modules::General
