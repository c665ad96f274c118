/*
 * Routes log calls of three severities through two private helpers, one for finished text and one
 * for a format with arguments. Both ask Enable on each call and drop the line when it is false, so
 * new entry points should go through them rather than call the engine's log directly.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"

namespace Modules::General {

// The SDK's logging facade: writes to the platform log only in a debug build, and does not even
// format its arguments otherwise. `context` names the object a line is about.
class CustomDebug {
public:
    static constexpr const char* DEFINE_DEBUG = "DEBUG_TARGET";

    static bool Enable() { return BuildInfo::IsDebugBuild(); }

    static void Log(std::string_view message, std::string_view context = {}) {
        Write(engine::LogLevel::Info, message, context);
    }
    static void LogWarning(std::string_view message, std::string_view context = {}) {
        Write(engine::LogLevel::Warning, message, context);
    }
    static void LogError(std::string_view message, std::string_view context = {}) {
        Write(engine::LogLevel::Error, message, context);
    }

    // Arguments come by reference and are formatted only past the check in WriteFormat. The caller
    // still evaluates the argument expressions in any build, so they should be cheap and free of
    // needed side effects.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Info, format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Warning, format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Error, format, args...);
    }

private:
    static void Write(engine::LogLevel level, std::string_view message, std::string_view context) {
        if (Enable()) {
            engine::Log::Write(level, message, context);
        }
    }
    template <class... Args>
    static void WriteFormat(engine::LogLevel level, std::string_view format, const Args&... args) {
        if (Enable()) {
            // Formatted lines carry no context; put the object's name in the format when it
            // matters.
            engine::Log::Write(level, engine::Format(format, args...));
        }
    }
};

}  // namespace Modules::General
