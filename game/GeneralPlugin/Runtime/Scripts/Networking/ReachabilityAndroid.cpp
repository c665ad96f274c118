/*
 * Brings the Java side's integer status into the shared reachability setter, by callback and on
 * demand. Both paths check the range before casting to NetworkStatus.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityAndroid.h"

#include <string>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"

namespace Modules::Networking {

namespace {

using Java = ZkAndroidJavaSingletone<ReachabilityAndroid>;

void LogOutOfRange(int value) {
    engine::Log::Warning("[Reachability] network status " + std::to_string(value) +
                         " is not 0, 1 or 2; ignored");
}

}  // namespace

ReachabilityAndroid::ReachabilityAndroid(StatusSetter setter) {
    // The setter goes in before the Java side is started, because a report that arrives with no
    // setter is dropped.
    SetNetworkStatusSetter(std::move(setter));
    Java::RegisterClassName(ClassName);
    // The callback is a static function and the setter is static too, so reports keep arriving
    // after this object is gone. ReachabilityHandler relies on that: its source is a local
    // variable.
    Java::CallStatic(MethodInit, {ZkAndroidJavaCallback::ProxyCallback(
                                     engine::Delegate<void(int)>(&NetworkReachabilityChanged), -1.0f)});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    const int value = Java::CallStatic<int>(MethodGetNetworkStatus);
    if (!IsNetworkStatus(value)) {
        LogOutOfRange(value);
        return NetworkStatus::NotReachable;
    }
    return static_cast<NetworkStatus>(value);
}

void ReachabilityAndroid::NetworkReachabilityChanged(int networkStatus) {
    if (!IsNetworkStatus(networkStatus)) {
        LogOutOfRange(networkStatus);
        return;
    }
    ReportNetworkStatus(static_cast<NetworkStatus>(networkStatus));
}

}  // namespace Modules::Networking
