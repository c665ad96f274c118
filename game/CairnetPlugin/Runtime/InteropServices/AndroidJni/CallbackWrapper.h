/*
 * Carries results from Java callbacks into C++ functions. A call arrives at Invoke as a method
 * name and untyped arguments; a matching one is converted to the template's argument types and
 * passed to the virtual onComplete, which calls the stored function directly or parses the text as
 * JSON first. The Java interface that a proxy stands for follows from its argument types through
 * DefaultInterface, unless a name is given. The wrappers add no state beyond the stored function,
 * and nothing here limits how often it is called.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/platform/java/JavaProxy.h"
#include "engine/platform/java/JavaValue.h"
#include "engine/storage/ContentReader.h"

namespace Modules::Cairnet::InteropServices::AndroidJni {

// These names are handed to JavaProxy as the interface to implement, so they have to match the
// Java declarations exactly; a rename on one side needs the other.
constexpr const char* AppBooleanCallbackName = "org.cairnet.foundation.callbacks.AppBooleanCallback";
constexpr const char* AppInt32CallbackName = "org.cairnet.foundation.callbacks.AppInt32Callback";
constexpr const char* AppStringCallbackName = "org.cairnet.foundation.callbacks.AppStringCallback";
constexpr const char* AppJsonCallbackName = "org.cairnet.foundation.callbacks.AppJsonCallback";
constexpr const char* AppVoidCallbackName = "org.cairnet.foundation.callbacks.AppVoidCallback";

// A proxy the Android side completes by calling its `onComplete` with the result. It runs on the
// calling Java thread; what the callback raises goes back to the bridge.
template <class... Args>
struct DefaultInterface;

template <class... Args>
class CallbackWrapperBaseOf : public engine::JavaProxy {
public:
    // The default argument is instantiated only when it is used, so argument types without a
    // DefaultInterface specialisation still work as long as a name is passed.
    explicit CallbackWrapperBaseOf(std::string interfaceName = DefaultInterface<Args...>::Name)
        : engine::JavaProxy(std::move(interfaceName)) {}

    virtual void onComplete(Args... args) = 0;

    // Both the name and the argument count must match, otherwise the call is ignored: a bool
    // wrapper drops an onComplete that comes with no arguments. Java gets an empty value back in
    // either case.
    engine::JavaValue Invoke(const std::string& methodName, const engine::JavaArgs& args) override {
        if (methodName == "onComplete" && args.size() == sizeof...(Args)) {
            Call(args, std::index_sequence_for<Args...>{});
        }
        return engine::JavaValue();
    }

private:
    // The index pack pairs each type with its position, so a bool wrapper expands to
    // onComplete(JavaResultAs<bool>(args[0])). Decaying the type asks the conversion for
    // std::string where the parameter is const std::string&.
    template <std::size_t... I>
    void Call(const engine::JavaArgs& args, std::index_sequence<I...>) {
        onComplete(engine::JavaResultAs<std::decay_t<Args>>(args[I])...);
    }
};

// The interface a kind's wrapper implements unless it is given another.
template <>
struct DefaultInterface<bool> {
    static constexpr const char* Name = AppBooleanCallbackName;
};
template <>
struct DefaultInterface<std::int32_t> {
    static constexpr const char* Name = AppInt32CallbackName;
};
// The key is the parameter type as spelled: const std::string& finds this entry, plain std::string
// finds none.
template <>
struct DefaultInterface<const std::string&> {
    static constexpr const char* Name = AppStringCallbackName;
};
template <>
struct DefaultInterface<> {
    static constexpr const char* Name = AppVoidCallbackName;
};

template <class... Args>
class CallbackWrapperOf final : public CallbackWrapperBaseOf<Args...> {
public:
    using Callback = std::function<void(Args...)>;

    explicit CallbackWrapperOf(Callback wrapped)
        : CallbackWrapperOf(DefaultInterface<Args...>::Name, std::move(wrapped)) {}
    CallbackWrapperOf(std::string interfaceName, Callback wrapped)
        : CallbackWrapperBaseOf<Args...>(std::move(interfaceName)), callback(std::move(wrapped)) {}

    void onComplete(Args... args) override {
        // Calling an empty std::function throws, so a wrapper made without one ignores its result
        // instead.
        if (callback) {
            callback(args...);
        }
    }

private:
    Callback callback;
};

using BooleanCallbackWrapperBase = CallbackWrapperBaseOf<bool>;
using Int32CallbackWrapperBase = CallbackWrapperBaseOf<std::int32_t>;
using StringCallbackWrapperBase = CallbackWrapperBaseOf<const std::string&>;
using VoidCallbackWrapperBase = CallbackWrapperBaseOf<>;
using BooleanCallbackWrapper = CallbackWrapperOf<bool>;
using Int32CallbackWrapper = CallbackWrapperOf<std::int32_t>;
using StringCallbackWrapper = CallbackWrapperOf<const std::string&>;
using VoidCallbackWrapper = CallbackWrapperOf<>;

// Reads the text as JSON into a T (the content reader's own settings) and calls back with it.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    using Callback = std::function<void(const T&)>;

    // The name is passed explicitly because the base would otherwise pick AppStringCallbackName,
    // the default for its text argument.
    explicit JsonCallbackWrapper(Callback wrapped)
        : StringCallbackWrapperBase(AppJsonCallbackName), callback(std::move(wrapped)) {}

    void onComplete(const std::string& text) override {
        // Tested before parsing, so without a function even malformed text raises nothing.
        if (!callback) {
            return;
        }
        // Value-initialised, so a member the reader does not set has a defined starting value.
        T value{};
        // Kept in a local declared before the reader, so it outlives it. An exception from parsing
        // or reading skips the callback and leaves through Invoke.
        const engine::Json json = engine::ContentReader::Parse(text, "JSON callback");
        engine::ContentReader reader("JSON callback", json);
        reader.Read(value);
        callback(value);
    }

private:
    Callback callback;
};

}  // namespace Modules::Cairnet::InteropServices::AndroidJni
