#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/platform/java/JavaProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidCallback.h"

namespace ZkAndroidJavaCallbackDetail {

template <class A>
struct Arg;
template <>
struct Arg<const std::string&> {
    static bool Fits(const engine::JavaValue& v) {
        return std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
    }
    static std::string Get(const engine::JavaValue& v) { return engine::JavaResultAs<std::string>(v); }
};
template <>
struct Arg<const std::vector<std::string>&> {
    static bool Fits(const engine::JavaValue& v) {
        return std::holds_alternative<engine::JavaStringArray>(v) ||
               std::holds_alternative<std::monostate>(v);
    }
    static engine::JavaStringArray Get(const engine::JavaValue& v) {
        return engine::JavaResultAs<engine::JavaStringArray>(v);
    }
};
template <>
struct Arg<bool> {
    static bool Fits(const engine::JavaValue& v) { return std::holds_alternative<bool>(v); }
    static bool Get(const engine::JavaValue& v) { return std::get<bool>(v); }
};
template <>
struct Arg<int> {
    static bool Fits(const engine::JavaValue& v) { return std::holds_alternative<std::int32_t>(v); }
    static int Get(const engine::JavaValue& v) { return std::get<std::int32_t>(v); }
};

template <class... A, std::size_t... I>
bool FitsAll(const engine::JavaArgs& args, std::index_sequence<I...>) {
    return args.size() == sizeof...(A) && (Arg<A>::Fits(args[I]) && ...);
}

template <class... A, std::size_t... I>
void InvokeWith(const engine::Delegate<void(A...)>& callback, const engine::JavaArgs& args,
                std::index_sequence<I...>) {
    callback(Arg<A>::Get(args[I])...);
}

template <class... A>
ZkAndroidCallback::Callback Wrap(engine::Delegate<void(A...)> callback) {
    if (!callback) {
        return {};
    }
    ZkAndroidCallback::Callback wrapped;
    wrapped.fits = [](const engine::JavaArgs& args) {
        return FitsAll<A...>(args, std::index_sequence_for<A...>{});
    };
    wrapped.invoke = [callback](const engine::JavaArgs& args) {
        InvokeWith(callback, args, std::index_sequence_for<A...>{});
    };
    return wrapped;
}

}  // namespace ZkAndroidJavaCallbackDetail

// Turns a managed callback of up to five arguments into an object the Java side sees as an
// implementation of the maker library's callback interface. The Java side answers through OnCallback;
// the values reach the callback in the order received, at once on the calling Java thread (time
// below zero) or on the main thread after `time` seconds of unscaled time.
class ZkAndroidJavaCallback {
public:
    using String = const std::string&;
    using Strings = const std::vector<std::string>&;

    class JavaCallbackProxy final : public engine::JavaProxy {
    public:
        static constexpr const char* ZKTROVE_INTERFACE_CALLBACK = "com.zktrove.ZkActivity.IZkTroveCallback";
        static constexpr const char* DummyObjectName = "AndroidCallbacksDummy";

        // On the main thread the shared owner object of delayed callbacks is made when it is missing
        // or destroyed; a proxy made on another thread lets the scheduler own its delayed callbacks.
        JavaCallbackProxy(ZkAndroidCallback::Callback callback, float time);

        // Every OnCallback form; other methods are ignored.
        engine::JavaValue Invoke(const std::string& methodName, const engine::JavaArgs& args) override;

        const ZkAndroidCallback& ProxyCallback() const noexcept { return proxyCallback; }
        // The live owner object of delayed callbacks, or an empty handle.
        static engine::Ref<engine::GameObject> DummyObject();

    private:
        ZkAndroidCallback proxyCallback;
        const void* target = nullptr;
    };

    // One overload per shape of the interface, in the interface's order.
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void()> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, bool)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, int)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, String)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, String, bool, bool)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(bool)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, String, String, int)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, String, int)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(String, String, int, int)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, bool)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(Strings)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, String, String)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, String)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, int, String)> callback, float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, int, String, String)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, int, int, String)> callback,
                                              float time);
    static engine::JavaProxyRef ProxyCallback(engine::Delegate<void(int, int, int, String, String)> callback,
                                              float time);

private:
    static engine::JavaProxyRef Make(ZkAndroidCallback::Callback callback, float time);
};
