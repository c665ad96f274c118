#pragma once

#include <memory>
#include <mutex>

#include "engine/platform/java/JavaVm.h"
#include "engine/platform/java/Looper.h"
#include "engine/platform/system/Device.h"

namespace engine {

// The Android side of network reachability: answers the status 0 (none), 1 (carrier) or 2 (LAN)
// from Device::InternetReachability and, once initialised with a callback, reports every change of
// it from the Java thread. Made and owned by FakeAndroidSide.
class FakeZkNetworkReachability : public std::enable_shared_from_this<FakeZkNetworkReachability> {
public:
    static constexpr const char* ClassName = "com.zktrove.ZkNetworkReachability.ZkNetworkReachability";

    FakeZkNetworkReachability(JavaVm& vm, std::shared_ptr<Looper> looper);
    ~FakeZkNetworkReachability();
    void Register();

    int InitCount() const;

private:
    void OnReachabilityChanged(NetworkReachability reachability);

    JavaVm& _vm;
    std::shared_ptr<Looper> _looper;
    mutable std::mutex _mutex;
    JavaProxyRef _callback;
    int _initCount = 0;
    ThreadSafeEvent<NetworkReachability>::Handler _subscription;
};

}  // namespace engine
