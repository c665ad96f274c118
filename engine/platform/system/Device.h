#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/platform/system/NetworkReachability.h"

namespace engine {

// Facts about the device the game runs on: a unique identifier, the operating-system version, the
// form factor, the screen density and the internet reachability. The desktop reads what the machine
// offers and lets the window, a developer setting or a test override each fact. Readable from any
// thread; ReachabilityChanged is raised on the thread that changed the value.
class Device {
public:
    // A stable identifier of this machine: /etc/machine-id, else an id made at first run and kept
    // in the persistent-data folder ("device_unique_id").
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifier(std::string identifier);

    // The operating-system release text (the kernel release on Linux).
    static std::string OperatingSystemVersion();
    static void SetOperatingSystemVersion(std::string version);

    // False on desktop unless set.
    static bool IsTablet();
    static void SetIsTablet(bool tablet);

    // Dots per inch of the screen; the window sets it from the display, 96 until then.
    static float Dpi();
    static void SetDpi(float dpi);

    // Reachable through the local network on desktop unless set.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static ThreadSafeEvent<NetworkReachability> ReachabilityChanged;

    // The platform's own asynchronous advertising-id request, answered with (id, tracking enabled,
    // error text) on another thread. The phone platform the game targets has none, so it is refused
    // (false) unless a test scripts an answer.
    using AdvertisingIdentifierCallback = std::function<void(
        const std::string& advertisingId, bool trackingEnabled, const std::string& errorMessage)>;
    struct AdvertisingIdentifierAnswer {
        std::string advertisingId;
        bool trackingEnabled = true;
        std::string errorMessage;
        std::chrono::milliseconds delay{0};
        bool neverAnswers = false;  // accepted, and then silence
    };
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback);
    static void SetAdvertisingIdentifierAnswer(std::optional<AdvertisingIdentifierAnswer> answer);

private:
    friend class Engine;
    // The device is process-wide (other threads read it); each engine's end puts it back to the
    // machine's own values and drops its subscribers.
    static void Reset();
};

}  // namespace engine
