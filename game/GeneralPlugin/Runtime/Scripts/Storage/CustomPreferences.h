#pragma once

#include <string>

namespace Modules::General {

// Typed reads and writes over the application's key/value preference store, with the SDK's
// encodings (a bool is the integer 1 or 0). None of these fails.
class CustomPreferences {
public:
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;

    // True only when the stored integer is exactly 1; a missing key reads as the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    // Stores 1 or 0; with isSaveImmediately the store is written to disk at once.
    static void SetBool(const std::string& key, bool value, bool isSaveImmediately = false);
    // The stored text, or the empty text when the key is missing.
    static std::string GetString(const std::string& key);
};

}  // namespace Modules::General
