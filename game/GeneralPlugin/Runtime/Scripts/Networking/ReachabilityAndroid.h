#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/Reachability.h"

namespace Modules::Networking {

// The Android source: registers its Java class name, starts the Android side's monitoring with a
// one-int callback proxy and reads the status on demand.
class ReachabilityAndroid final : public Reachability {
public:
    static constexpr const char* ClassName = "ZkNetworkReachability";
    static constexpr const char* MethodInit = "ZkNetworkReachabilityInit";
    static constexpr const char* MethodGetNetworkStatus = "ZkNetworkReachabilityNetworkStatus";

    explicit ReachabilityAndroid(StatusSetter setter);

    // A value outside 0..2 is logged and read as NotReachable.
    NetworkStatus GetNetworkStatus() override;

    // Called by the Android side, on its thread, whenever its status changes. A value outside 0..2
    // is logged and ignored.
    static void NetworkReachabilityChanged(int networkStatus);
};

}  // namespace Modules::Networking

ENGINE_REGISTER_TYPE(Modules::Networking::ReachabilityAndroid, "Modules.Networking", "ReachabilityAndroid");
