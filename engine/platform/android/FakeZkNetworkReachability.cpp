/*
 * Answers the current network status from Device and forwards its change events to the callback
 * that native code registered. Register defines the Java methods and subscribes to the event; each
 * change is then posted to the looper, which calls the proxy. The mutex guards the callback and
 * the count of initialisations.
 */
#include "engine/platform/android/FakeZkNetworkReachability.h"

#include "engine/platform/android/ZkTroveCallbackInterface.h"

namespace engine {

FakeZkNetworkReachability::FakeZkNetworkReachability(JavaVm& vm, std::shared_ptr<Looper> looper)
    : _vm(vm), _looper(std::move(looper)) {}

FakeZkNetworkReachability::~FakeZkNetworkReachability() {
    // The event belongs to Device and outlives this object, so the handler has to be taken out
    // here.
    Device::ReachabilityChanged.Remove(_subscription);
}

void FakeZkNetworkReachability::Register() {
    auto& methods = _vm.DefineClass(ClassName)->StaticMethods();
    auto self = shared_from_this();
    methods.Define("ZkNetworkReachabilityInit",
                   {{JavaType::Object(ZkTroveCallbackInterface::Name)}, JavaType::Void()},
                   [self](const JavaArgs& args) {
                       std::lock_guard lock(self->_mutex);
                       self->_callback = std::get<JavaProxyRef>(args[0]);
                       ++self->_initCount;
                       return JavaValue();
                   });
    methods.Define("ZkNetworkReachabilityNetworkStatus", {{}, JavaType::Int()}, [](const JavaArgs&) {
        // Reads Device at each call, so the status works before any callback is registered.
        return JavaValue(static_cast<std::int32_t>(Device::InternetReachability()));
    });
    // The event holds only a weak pointer. A strong one would keep this object alive through its
    // own subscription, and the destructor that removes it would not run.
    std::weak_ptr<FakeZkNetworkReachability> weak = self;
    _subscription = Device::ReachabilityChanged.Add([weak](NetworkReachability reachability) {
        if (auto alive = weak.lock()) {
            alive->OnReachabilityChanged(reachability);
        }
    });
}

int FakeZkNetworkReachability::InitCount() const {
    std::lock_guard lock(_mutex);
    return _initCount;
}

void FakeZkNetworkReachability::OnReachabilityChanged(NetworkReachability reachability) {
    auto self = shared_from_this();
    _looper->Post([self, reachability] {
        JavaProxyRef callback;
        {
            std::lock_guard lock(self->_mutex);
            // Copied under the lock and called after it, so the callback may call the init method
            // again.
            callback = self->_callback;
        }
        if (callback) {
            self->_vm.CallProxy(callback, ZkTroveCallbackInterface::Method,
                                {static_cast<std::int32_t>(reachability)});
        }
    });
}

}  // namespace engine
