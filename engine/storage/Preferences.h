#pragma once

#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// The application's one preference store, reached from anywhere. It opens
// <persistent data>/preferences.sqlite on first use; tests point it at their own file with Open
// and drop it with Close (which saves).
class Preferences {
public:
    static constexpr const char* DatabaseFileName = "preferences.sqlite";

    static PreferenceStore& Store();
    // Saves and replaces the current store with one over the given database file.
    static void Open(const std::string& databasePath);
    // Saves and closes the store; the next use opens the default file again.
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void RemoveKey(const std::string& key) { Store().RemoveKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
