#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/android/SharedPreferencesFile.h"
#include "engine/platform/java/JavaVm.h"

namespace engine {

// The parts of the Android system the game reads: the current activity (reached through the
// engine's player class), its content resolver and private shared preferences, the system
// settings table ("android.provider.Settings$System") and the release text of
// "android.os.Build$VERSION". Shared preferences live under the persistent-data folder (see
// SharedPreferencesFile). Made and owned by FakeAndroidSide.
class FakeAndroidSystem : public std::enable_shared_from_this<FakeAndroidSystem> {
public:
    // The engine's player class; its static field "currentActivity" holds the activity.
    static constexpr const char* PlayerClassName = "org.tobble.engine.Player";
    static constexpr const char* ActivityClassName = "android.app.Activity";
    static constexpr const char* ContentResolverClassName = "android.content.ContentResolver";
    static constexpr const char* SharedPreferencesClassName = "android.content.SharedPreferences";
    static constexpr const char* EditorClassName = "android.content.SharedPreferences$Editor";
    static constexpr const char* SettingsSystemClassName = "android.provider.Settings$System";
    static constexpr const char* BuildVersionClassName = "android.os.Build$VERSION";

    explicit FakeAndroidSystem(JavaVm& vm);
    void Register();

    JavaObjectRef Activity() const { return _activity; }
    // A missing setting makes getInt without a default throw Settings$SettingNotFoundException.
    // "accelerometer_rotation" is 1 (rotation allowed) unless set.
    void SetSystemSetting(const std::string& name, std::optional<int> value);
    void SetRelease(const std::string& release);

private:
    JavaObjectRef NewSharedPreferences(const std::string& name);
    JavaObjectRef NewEditor(std::shared_ptr<SharedPreferencesFile> file);

    JavaVm& _vm;
    JavaObjectRef _activity;
    JavaObjectRef _contentResolver;
    mutable std::mutex _mutex;
    std::map<std::string, int> _settings;
    std::map<std::string, std::shared_ptr<SharedPreferencesFile>> _preferences;
};

}  // namespace engine
