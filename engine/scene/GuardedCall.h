#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;

// Calls engine and game callbacks the way the frame driver needs: an exception escaping the
// callback is logged with the name of what raised it and swallowed, so the next callback still runs
// (uncaught, it would end the process). Used for every life-cycle hook, frame hook and bound call.
class GuardedCall {
public:
    template <class F>
    static bool Invoke(const Object* context, const char* hook, F&& callback) noexcept {
        try {
            std::forward<F>(callback)();
            return true;
        } catch (...) {
            Report(std::current_exception(), context, hook);
            return false;
        }
    }
    template <class F>
    static bool Invoke(std::string_view context, F&& callback) noexcept {
        try {
            std::forward<F>(callback)();
            return true;
        } catch (...) {
            Report(std::current_exception(), context);
            return false;
        }
    }

    // Logs the error naming the object ("'<name>' <Type>.<hook>") or the context text.
    static void Report(const std::exception_ptr& error, const Object* context, const char* hook) noexcept;
    static void Report(const std::exception_ptr& error, std::string_view context) noexcept;
    // The object's C++ type, demangled ("engine::Transform").
    static std::string TypeNameOf(const Object& object);
    // How many exceptions were caught since start-up (tests).
    static long CaughtCount() noexcept;
};

}  // namespace engine
