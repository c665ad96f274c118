#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.h"

namespace Modules::General {

// The application device id: SHA-1 of the platform's unique identifier (ASCII letters lower-cased)
// followed by DeviceIdHashSalt, as 40 lower-case hex digits, computed once and kept in the
// preference store under "deviceIdKey" (written without a save). A stored id is used unchanged,
// whatever it holds. Main thread.
class DeviceInfo {
public:
    static constexpr const char* DeviceIdKey = "deviceIdKey";
    static constexpr const char* DeviceIdHashSalt = "cqtka3oegmux5jf5sefrq9svkica4ttw";
    static constexpr const char* DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* BuildVersionClassName = "android.os.Build$VERSION";

    // The platform's unique device identifier, as the platform gives it.
    static std::string UUID();
    // The static "RELEASE" of "android.os.Build$VERSION" on the Java bridge.
    static std::string OperationSystemVersion();

    // Calls back with the id before returning. With an empty platform identifier a random id is
    // made instead (once: it is stored like any other) and a warning is logged.
    static void RequestDeviceId(const std::function<void(const std::string&)>& callback);
    // The id; while no answer has come, looks again every `delay` ms (at least a frame apart).
    static engine::Task<std::string> RequestDeviceIdAsync(int delay = 250);

    // Forgets the cached id, as a new process would (tests).
    static void ResetCache();
};

}  // namespace Modules::General
