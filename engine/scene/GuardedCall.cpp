/*
 * Turns a caught exception into a counted log entry. Both Report overloads count first and then
 * log, swallowing whatever the logging itself throws.
 */
#include "engine/scene/GuardedCall.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

std::atomic<long> caught{0};

}  // namespace

// typeid on a reference to a polymorphic object yields its dynamic type. __cxa_demangle returns
// malloc'ed memory, hence the std::free deleter; if it fails, the mangled name is returned.
std::string GuardedCall::TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void GuardedCall::Report(const std::exception_ptr& error, const Object* context, const char* hook) noexcept {
    ++caught;
    // Building the text can throw too, for example on allocation, and an exception leaving a
    // noexcept function would end the process.
    try {
        std::string where;
        if (context != nullptr) {
            where =
                "'" + context->Name() + "' " + TypeNameOf(*context) + "." + (hook != nullptr ? hook : "?");
        } else if (hook != nullptr) {
            where = hook;
        }
        Log::Exception(error, where);
    } catch (...) {
        // Logging must never take the frame down.
    }
}

void GuardedCall::Report(const std::exception_ptr& error, std::string_view context) noexcept {
    ++caught;
    try {
        Log::Exception(error, context);
    } catch (...) {
    }
}

long GuardedCall::CaughtCount() noexcept {
    return caught.load();
}

}  // namespace engine
