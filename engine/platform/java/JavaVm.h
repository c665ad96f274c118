#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaMethodTable.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaProxy.h"

namespace engine {

// One call that reached the Java side, as tests see it.
struct JavaCallRecord {
    std::string owner;  // class name
    std::string method;
    JavaArgs args;
    bool isStatic = true;
    std::thread::id thread;
    int managedThreadId = 0;
    // Whether the calling thread was attached (the main thread and Java threads always are).
    bool threadAttached = false;
};

// The Java virtual machine as the desktop build has it: the registry of Java classes and callback
// interfaces by full name, the attachment of native threads, and a log of every call. The fake
// Android side (FakeAndroidSide) defines its classes here; game code finds classes here and calls
// them from any thread. Thread-safe.
//
// Instance() is the process-wide VM. Classes and objects keep a reference to their VM, so a VM made
// locally must outlive them.
class JavaVm {
public:
    JavaVm() = default;
    JavaVm(const JavaVm&) = delete;
    JavaVm& operator=(const JavaVm&) = delete;

    static JavaVm& Instance();

    // --- Classes and interfaces -----------------------------------------------------------------
    // The class of that name, made empty when missing (the Java side fills it in).
    std::shared_ptr<JavaClass> DefineClass(const std::string& name);
    // The class of that name; raises JavaException "java.lang.ClassNotFoundException" when missing.
    std::shared_ptr<JavaClass> FindClass(std::string_view name) const;
    bool HasClass(std::string_view name) const;
    // Declares a callback interface and the signatures its proxies answer.
    void DefineInterface(const std::string& name, std::vector<std::pair<std::string, JavaSignature>> methods);
    bool HasInterface(std::string_view name) const;
    std::shared_ptr<JavaObject> NewObject(std::string className);

    // Calls a proxy as the Java side does: the proxy's interface must be declared and must have a
    // method of that name whose parameters fit the arguments and whose result has the asked kind.
    template <class R = void>
    R CallProxy(const JavaProxyRef& proxy, const std::string& methodName, const JavaArgs& args = {}) {
        return JavaResultAs<R>(InvokeProxy(proxy, methodName, args, JavaKindOf<R>()));
    }
    JavaValue InvokeProxy(const JavaProxyRef& proxy, const std::string& methodName, const JavaArgs& args,
                          JavaKind result);

    // --- Threads --------------------------------------------------------------------------------
    // Each call is counted, also when the thread was already attached (tests count the calls).
    void AttachCurrentThread();
    void DetachCurrentThread();
    bool IsCurrentThreadAttached() const;
    std::size_t AttachCount() const;
    std::size_t DetachCount() const;
    // Threads the Java side runs itself; they are attached for their whole life.
    void RegisterJavaThread(std::thread::id thread);
    void UnregisterJavaThread(std::thread::id thread);
    bool IsJavaThread(std::thread::id thread) const;

    // --- Call log -------------------------------------------------------------------------------
    void RecordCall(const std::string& owner, const std::string& method, const JavaArgs& args, bool isStatic);
    std::vector<JavaCallRecord> Calls() const;
    // The calls of one method, in order.
    std::vector<JavaCallRecord> CallsOf(std::string_view method) const;

    // Clears the call log and the attach counts.
    void ResetCounters();
    // Forgets everything: classes, interfaces, threads, counts and calls (between tests).
    void Reset();

private:
    bool IsAttachedLocked(std::thread::id thread) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<JavaClass>, std::less<>> _classes;
    std::map<std::string, std::shared_ptr<JavaMethodTable>, std::less<>> _interfaces;
    std::set<std::thread::id> _attached;
    std::set<std::thread::id> _javaThreads;
    std::size_t _attachCount = 0;
    std::size_t _detachCount = 0;
    std::vector<JavaCallRecord> _calls;
};

}  // namespace engine
