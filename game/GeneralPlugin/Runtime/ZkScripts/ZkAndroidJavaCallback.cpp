/*
 * Turns typed delegates into proxies that Java can call. Each ProxyCallback overload wraps its
 * delegate into a pair of functions that check and unbox the arguments, and Make builds the proxy
 * from that pair inside CheckThreadAttach. When Java calls the proxy, Invoke passes the values on
 * to the stored ZkAndroidCallback, which drops, runs or schedules them. Proxies built on the main
 * thread share one dummy game object as the owner of their delayed callbacks.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"

#include <mutex>

#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

namespace {

using ZkAndroidJavaCallbackDetail::Wrap;

// Touched on the main thread only.
engine::Ref<engine::GameObject>& Dummy() {
    // One handle serves every proxy. It starts empty and has no lock, which is why the constructor
    // tests the thread before touching it.
    static engine::Ref<engine::GameObject> dummy;
    return dummy;
}

}  // namespace

// Off the main thread the whole owner step is skipped and target keeps its null default, because
// neither the unguarded handle nor the creation of a game object belongs on another thread.
ZkAndroidJavaCallback::JavaCallbackProxy::JavaCallbackProxy(ZkAndroidCallback::Callback callback, float time)
    : engine::JavaProxy(ZKTROVE_INTERFACE_CALLBACK) {
    if (Modules::General::ThreadDispatcher::IsMainThread()) {
        auto& dummy = Dummy();
        // A handle can still be set while its object is on the way out, so both are tested;
        // otherwise a new proxy would tie its delayed callbacks to a dying owner.
        if (!dummy || dummy->IsBeingDestroyed()) {
            dummy = engine::Ref<engine::GameObject>(engine::GameObject::Create(DummyObjectName));
        }
        // Just the address is kept. When a later proxy replaces the dummy, earlier proxies still
        // name the owner they were built with.
        target = dummy.Get();
    }
    proxyCallback.Setup(std::move(callback), time);
}

// Java gets an empty value back whatever the method was. With a time below zero the callback has
// already finished when this returns, so a slow callback holds up the Java thread.
engine::JavaValue ZkAndroidJavaCallback::JavaCallbackProxy::Invoke(const std::string& methodName,
                                                                   const engine::JavaArgs& args) {
    if (methodName == engine::ZkTroveCallbackInterface::Method) {
        proxyCallback.DynamicInvoke(args, target);
    }
    return {};
}

engine::Ref<engine::GameObject> ZkAndroidJavaCallback::JavaCallbackProxy::DummyObject() {
    return Dummy();
}

// The lambda captures result and callback by reference, so this relies on CheckThreadAttach having
// run it before returning. An empty delegate still yields a proxy, one that ignores what Java
// sends.
engine::JavaProxyRef ZkAndroidJavaCallback::Make(ZkAndroidCallback::Callback callback, float time) {
    engine::JavaProxyRef result;
    Modules::General::ThreadDispatcher::CheckThreadAttach(
        [&] { result = std::make_shared<JavaCallbackProxy>(std::move(callback), time); });
    return result;
}

// Fits just an empty argument list; an OnCallback that carries values is logged and dropped.
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void()> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(String)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
// A Java null is accepted for the string but not for the bool: (null, true) fits, (null, null)
// does not.
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(String, bool)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(String, int)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(String, String)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(String, String, bool, bool)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(bool)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(int)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(String, String, String, int)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(String, String, int)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(String, String, int, int)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(int, bool)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
// The list is unboxed into a temporary that lives for the call, so a callback must copy what it
// wants to keep.
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(Strings)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
// Position matters as well as type: (1, "a", "b") fits here but not the (String, String, int)
// shape.
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(int, String, String)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(int, String)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(int, int, String)> callback,
                                                          float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(int, int, String, String)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(int, int, int, String)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
// The count must match exactly: (1, 2, 3, "a", "b") fits, while (1, 2, 3, "a") has four values and
// fits the overload above instead.
engine::JavaProxyRef ZkAndroidJavaCallback::ProxyCallback(
    engine::Delegate<void(int, int, int, String, String)> callback, float time) {
    return Make(Wrap(std::move(callback)), time);
}
