/*
 * Reads the rotation switch through Java: the player class gives the activity, the activity its
 * content resolver, and the system settings are queried with that resolver.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidScreenOrientationUtility.h"

#include <string>

#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaVm.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

namespace Modules::General {

namespace {

constexpr const char* PlayerClassName = "org.tobble.engine.Player";
constexpr const char* SettingsSystemClassName = "android.provider.Settings$System";
constexpr const char* AccelerometerRotation = "accelerometer_rotation";

}  // namespace

bool AndroidScreenOrientationUtility::AllowAutoRotation() {
    int setting = 0;
    // The lambda writes to a local by reference, so the result depends on it having run before
    // this call returns.
    ThreadDispatcher::CheckThreadAttach([&setting] {
        auto& vm = engine::JavaVm::Instance();
        auto activity = vm.FindClass(PlayerClassName)->GetStatic<engine::JavaObjectRef>("currentActivity");
        auto resolver = activity->Call<engine::JavaObjectRef>("getContentResolver");
        setting = vm.FindClass(SettingsSystemClassName)
                      ->CallStatic<std::int32_t>("getInt", {resolver, std::string(AccelerometerRotation)});
    });
    // Only 1 means on; 0 or another number gives false.
    return setting == 1;
}

}  // namespace Modules::General
