#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/NativeHandleTable.h"
#include "engine/storage/ContentReader.h"

namespace Modules::Cairnet::InteropServices::PInvoke {

enum class CallbackWrapperOptions { None = 0, Transient = 1, Default = 1 };

// A managed callback that native code completes through a pointer-sized context value. The value
// keeps the wrapper alive until it is freed: by the first call of a transient wrapper, by a call
// that finds a wrapper of another kind, or by Dispose.
class CallbackWrapper : public std::enable_shared_from_this<CallbackWrapper> {
public:
    virtual ~CallbackWrapper() = default;
    CallbackWrapper(const CallbackWrapper&) = delete;
    CallbackWrapper& operator=(const CallbackWrapper&) = delete;

    CallbackWrapperOptions Options() const { return wrapperOptions; }
    bool IsTransient() const {
        return (static_cast<int>(wrapperOptions) & static_cast<int>(CallbackWrapperOptions::Transient)) != 0;
    }
    // Allocates the value on first call; the same value while it lives.
    std::uintptr_t ToIntPtr();
    bool IsAllocated() const;
    // Frees the value when it is allocated.
    void Dispose();

    // The wrapper of a context value as a W, or nullptr (0, freed or foreign values). The value is
    // freed when its wrapper is not a W or is transient.
    template <class W>
    static std::shared_ptr<W> FromIntPtr(std::uintptr_t value) {
        if (value == 0) {
            return nullptr;
        }
        const auto target = Handles().Target(value);
        if (!target) {
            return nullptr;
        }
        auto wrapper = std::dynamic_pointer_cast<W>(target);
        if (!wrapper || target->IsTransient()) {
            target->Release(value);
        }
        return wrapper;
    }

    // Live context values (tests).
    static std::size_t AllocatedCount() { return Handles().Count(); }

protected:
    explicit CallbackWrapper(CallbackWrapperOptions options) : wrapperOptions(options) {}

private:
    static engine::NativeHandleTable<CallbackWrapper>& Handles();
    void Release(std::uintptr_t value);

    CallbackWrapperOptions wrapperOptions;
    std::uintptr_t handle = 0;
};

// Logs an error that a managed callback raised inside a native entry.
void LogEscapedCallbackError(const std::exception_ptr& error);

// The pair native code is given: the context value first, then the function it calls with it.
template <class... Args>
struct NativeCallback {
    using Function = void (*)(std::uintptr_t, Args...);
    std::uintptr_t ptr = 0;
    Function callback = nullptr;

    // A pair without a wrapper, for a static function.
    static NativeCallback ForStaticMethod(Function function) { return {0, function}; }
};

using BooleanCallback = NativeCallback<bool>;
using Int32Callback = NativeCallback<std::int32_t>;
// Texts travel as UTF-8, null-terminated.
using StringCallback = NativeCallback<const char*>;
using VoidCallback = NativeCallback<>;

// The base of one result kind: the entry native code calls, and the pair that names it.
template <class... Args>
class CallbackWrapperBaseOf : public CallbackWrapper {
public:
    virtual void OnInvoke(Args... args) = 0;

    NativeCallback<Args...> GetCallback() { return {ToIntPtr(), &Invoke}; }
    // The pair of a wrapper; ArgumentNullException "wrapper" for none.
    static NativeCallback<Args...> ToCallback(const std::shared_ptr<CallbackWrapperBaseOf>& wrapper) {
        if (!wrapper) {
            throw engine::ArgumentNullException("wrapper");
        }
        return wrapper->GetCallback();
    }

    // What native code calls. Nothing may leave it into native code: a failing callback is logged.
    static void Invoke(std::uintptr_t context, Args... args) noexcept {
        try {
            if (const auto wrapper = FromIntPtr<CallbackWrapperBaseOf>(context)) {
                wrapper->OnInvoke(args...);
            }
        } catch (...) {
            LogEscapedCallbackError(std::current_exception());
        }
    }

protected:
    using CallbackWrapper::CallbackWrapper;
};

// A wrapper over a managed function; without one its calls are ignored.
template <class... Args>
class CallbackWrapperOf final : public CallbackWrapperBaseOf<Args...> {
public:
    using Callback = std::function<void(Args...)>;

    static std::shared_ptr<CallbackWrapperOf> Create(
        Callback callback, CallbackWrapperOptions options = CallbackWrapperOptions::Default) {
        return std::shared_ptr<CallbackWrapperOf>(new CallbackWrapperOf(std::move(callback), options));
    }
    void OnInvoke(Args... args) override {
        if (callback) {
            callback(args...);
        }
    }

private:
    CallbackWrapperOf(Callback wrapped, CallbackWrapperOptions options)
        : CallbackWrapperBaseOf<Args...>(options), callback(std::move(wrapped)) {}
    Callback callback;
};

using BooleanCallbackWrapperBase = CallbackWrapperBaseOf<bool>;
using Int32CallbackWrapperBase = CallbackWrapperBaseOf<std::int32_t>;
using StringCallbackWrapperBase = CallbackWrapperBaseOf<const char*>;
using VoidCallbackWrapperBase = CallbackWrapperBaseOf<>;
using BooleanCallbackWrapper = CallbackWrapperOf<bool>;
using Int32CallbackWrapper = CallbackWrapperOf<std::int32_t>;
using StringCallbackWrapper = CallbackWrapperOf<const char*>;
using VoidCallbackWrapper = CallbackWrapperOf<>;

// Reads a text as JSON into a T (the content reader's own settings) and calls back with it.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    using Callback = std::function<void(const T&)>;

    static std::shared_ptr<JsonCallbackWrapper> Create(
        Callback callback, CallbackWrapperOptions options = CallbackWrapperOptions::Default) {
        return std::shared_ptr<JsonCallbackWrapper>(new JsonCallbackWrapper(std::move(callback), options));
    }
    void OnInvoke(const char* text) override {
        if (!callback) {
            return;
        }
        T value{};
        const engine::Json json = engine::ContentReader::Parse(text ? text : "null", "JSON callback");
        engine::ContentReader reader("JSON callback", json);
        reader.Read(value);
        callback(value);
    }

private:
    JsonCallbackWrapper(Callback wrapped, CallbackWrapperOptions options)
        : StringCallbackWrapperBase(options), callback(std::move(wrapped)) {}
    Callback callback;
};

}  // namespace Modules::Cairnet::InteropServices::PInvoke
