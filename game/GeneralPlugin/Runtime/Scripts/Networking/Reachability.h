#pragma once

#include <functional>

#include "game/GeneralPlugin/Runtime/Scripts/Networking/NetworkStatus.h"

namespace Modules::Networking {

// A source of network status. Every source reports its changes to one shared setter, set by each
// source's constructor.
class Reachability {
public:
    using StatusSetter = std::function<void(NetworkStatus)>;

    virtual ~Reachability() = default;
    virtual NetworkStatus GetNetworkStatus() = 0;

protected:
    static void SetNetworkStatusSetter(StatusSetter setter);
    // Passes the status to the setter, when there is one.
    static void ReportNetworkStatus(NetworkStatus status);
};

}  // namespace Modules::Networking
