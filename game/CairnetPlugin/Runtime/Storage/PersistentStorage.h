#pragma once

#include <string>

#include "engine/platform/java/JavaObject.h"

namespace Modules::Cairnet::Storage {

// A few texts in the activity's private shared preferences "persistent_storage" (mode 0), apart
// from the key/value preference store. Each call opens the preferences anew and commits at once;
// nothing is cached. Failures on the Java side (the activity or preferences missing) are logged
// and answered like a failed commit (false) or a missing value (the empty text). Any thread.
class PersistentStorage {
public:
    static constexpr const char* SharedPreferencesFileName = "persistent_storage";
    static constexpr int PrivateMode = 0;

    // The preferences, or nullptr when the Java side gives none.
    static engine::JavaObjectRef GetSharedPreferences();
    static bool Set(const std::string& key, const std::string& value);
    static std::string Get(const std::string& key);
    static bool Remove(const std::string& key);
};

}  // namespace Modules::Cairnet::Storage
