/*
 * Keeps the tables of classes, interfaces, attached threads and recorded calls behind one mutex.
 * Lookups hand out shared pointers or copies, so callers go on using the result after the lock is
 * released. A callback is checked twice, its arguments before the proxy runs and its result
 * afterwards, and the proxy itself runs without the lock. The mutex is not recursive, so code that
 * holds it must not call a public method that locks.
 */
#include "engine/platform/java/JavaVm.h"

#include "engine/base/Thread.h"
#include "engine/platform/java/JavaException.h"

namespace engine {

JavaVm& JavaVm::Instance() {
    static JavaVm vm;
    return vm;
}

std::shared_ptr<JavaClass> JavaVm::DefineClass(const std::string& name) {
    std::lock_guard lock(_mutex);
    // operator[] adds an empty slot for an unknown name; a known name keeps its class, so repeated
    // definitions share one object and the methods it already has.
    auto& slot = _classes[name];
    if (!slot) {
        slot = std::make_shared<JavaClass>(*this, name);
    }
    return slot;
}

std::shared_ptr<JavaClass> JavaVm::FindClass(std::string_view name) const {
    {
        std::lock_guard lock(_mutex);
        auto found = _classes.find(name);
        if (found != _classes.end()) {
            return found->second;
        }
    }
    throw JavaException("java.lang.ClassNotFoundException", std::string(name));
}

bool JavaVm::HasClass(std::string_view name) const {
    std::lock_guard lock(_mutex);
    return _classes.find(name) != _classes.end();
}

void JavaVm::DefineInterface(const std::string& name,
                             std::vector<std::pair<std::string, JavaSignature>> methods) {
    auto table = std::make_shared<JavaMethodTable>();
    for (auto& [methodName, signature] : methods) {
        table->Define(std::move(methodName), std::move(signature));
    }
    std::lock_guard lock(_mutex);
    // Replaces the whole table of an interface declared earlier instead of merging into it. A
    // callback already under way keeps the old table through its own shared pointer.
    _interfaces[name] = std::move(table);
}

bool JavaVm::HasInterface(std::string_view name) const {
    std::lock_guard lock(_mutex);
    return _interfaces.find(name) != _interfaces.end();
}

std::shared_ptr<JavaObject> JavaVm::NewObject(std::string className) {
    return std::make_shared<JavaObject>(*this, std::move(className));
}

JavaValue JavaVm::InvokeProxy(const JavaProxyRef& proxy, const std::string& methodName, const JavaArgs& args,
                              JavaKind result) {
    if (!proxy) {
        throw JavaException("java.lang.NullPointerException", "callback is null");
    }
    // Held outside the block so the table outlives the lock, even if the interface is redefined or
    // Reset() runs meanwhile.
    std::shared_ptr<JavaMethodTable> table;
    {
        std::lock_guard lock(_mutex);
        auto found = _interfaces.find(proxy->InterfaceName());
        if (found == _interfaces.end()) {
            throw JavaException("java.lang.NoClassDefFoundError", proxy->InterfaceName());
        }
        table = found->second;
    }
    // Resolved before the proxy runs, so a call that matches no declared signature does not reach
    // native code. The lock is already released: a proxy that calls back into the VM would
    // otherwise deadlock.
    auto method = table->Resolve(proxy->InterfaceName(), methodName, args, result);
    JavaValue value = proxy->Invoke(methodName, args);
    // The proxy may return any JavaValue, so the result is checked here: an int32 from a method
    // declared Boolean raises ClassCastException, where JavaResultAs would quietly turn it into
    // false.
    if (!JavaValueFits(value, method.signature.result)) {
        throw JavaException("java.lang.ClassCastException", JavaValueDescriptor(value) +
                                                                " returned by a proxy of " +
                                                                proxy->InterfaceName() + "." + methodName);
    }
    return value;
}

void JavaVm::AttachCurrentThread() {
    std::lock_guard lock(_mutex);
    ++_attachCount;
    _attached.insert(std::this_thread::get_id());
}

void JavaVm::DetachCurrentThread() {
    std::lock_guard lock(_mutex);
    // Counted even when there is nothing to erase: two attaches and two detaches give counts of 2
    // and 2, although the first detach already ended the attachment.
    ++_detachCount;
    // Attaching is not nested on the real VM: one detach ends every attachment of the thread.
    _attached.erase(std::this_thread::get_id());
}

bool JavaVm::IsCurrentThreadAttached() const {
    std::lock_guard lock(_mutex);
    return IsAttachedLocked(std::this_thread::get_id());
}

// The caller must hold _mutex. IsMainThread() answers for the running thread, so it is asked only
// when the given id is that thread's own.
bool JavaVm::IsAttachedLocked(std::thread::id thread) const {
    if (thread == std::this_thread::get_id() && Thread::IsMainThread()) {
        return true;
    }
    return _attached.count(thread) > 0 || _javaThreads.count(thread) > 0;
}

std::size_t JavaVm::AttachCount() const {
    std::lock_guard lock(_mutex);
    return _attachCount;
}

std::size_t JavaVm::DetachCount() const {
    std::lock_guard lock(_mutex);
    return _detachCount;
}

void JavaVm::RegisterJavaThread(std::thread::id thread) {
    std::lock_guard lock(_mutex);
    _javaThreads.insert(thread);
}

void JavaVm::UnregisterJavaThread(std::thread::id thread) {
    std::lock_guard lock(_mutex);
    _javaThreads.erase(thread);
}

bool JavaVm::IsJavaThread(std::thread::id thread) const {
    std::lock_guard lock(_mutex);
    return _javaThreads.count(thread) > 0;
}

void JavaVm::RecordCall(const std::string& owner, const std::string& method, const JavaArgs& args,
                        bool isStatic) {
    // Built before locking, so copying the arguments does not hold up other threads. Only
    // threadAttached waits for the lock, because it reads the thread sets.
    JavaCallRecord record{
        owner, method, args, isStatic, std::this_thread::get_id(), Thread::CurrentManagedThreadId(), false};
    std::lock_guard lock(_mutex);
    record.threadAttached = IsAttachedLocked(record.thread);
    _calls.push_back(std::move(record));
}

std::vector<JavaCallRecord> JavaVm::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::vector<JavaCallRecord> JavaVm::CallsOf(std::string_view method) const {
    std::lock_guard lock(_mutex);
    std::vector<JavaCallRecord> calls;
    for (const auto& call : _calls) {
        if (call.method == method) {
            calls.push_back(call);
        }
    }
    return calls;
}

// Also ends the attachments of native threads, which must attach again to count as attached.
// Registered Java threads, classes and interfaces stay.
void JavaVm::ResetCounters() {
    std::lock_guard lock(_mutex);
    _attachCount = 0;
    _detachCount = 0;
    _attached.clear();
    _calls.clear();
}

// Classes still held by callers live on but can no longer be found by name, and a running Java
// thread must be registered again to count as one.
void JavaVm::Reset() {
    std::lock_guard lock(_mutex);
    _classes.clear();
    _interfaces.clear();
    _javaThreads.clear();
    _attachCount = 0;
    _detachCount = 0;
    _attached.clear();
    _calls.clear();
}

}  // namespace engine
