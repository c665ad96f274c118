#pragma once

#include <atomic>

#include "engine/base/Event.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/NetworkStatus.h"

namespace Modules::Networking {

// The process-wide network status, fed by the Android side. The first Instance starts the Android
// side's monitoring and reads the status once without raising the event; each later change is
// stored and then raised on the reporting thread. Readable from any thread.
class ReachabilityHandler {
public:
    static ReachabilityHandler& Instance();

    NetworkStatus GetNetworkStatus() const noexcept { return networkStatus.load(); }
    void SetNetworkStatus(NetworkStatus status);

    engine::ThreadSafeEvent<NetworkStatus>& NetworkReachabilityStatusChanged() { return statusChanged; }

    // Forgets the handler (tests); the next Instance makes a new one.
    static void Reset();

    ReachabilityHandler(const ReachabilityHandler&) = delete;
    ReachabilityHandler& operator=(const ReachabilityHandler&) = delete;
    ReachabilityHandler() = default;

private:
    std::atomic<NetworkStatus> networkStatus{NetworkStatus::NotReachable};
    engine::ThreadSafeEvent<NetworkStatus> statusChanged;
};

}  // namespace Modules::Networking
