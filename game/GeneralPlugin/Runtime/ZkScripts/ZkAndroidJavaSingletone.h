#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Type.h"
#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaVm.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

// Forgets every bound Java class handle and registered name, so the next use looks the class up
// again (tests that make a new Java side per case).
class ZkAndroidJavaSingletones {
public:
    static void ResetAll();
    // Used by each binding the first time its state is touched.
    static void AddReset(std::function<void()> reset);
};

// Binds one Java class of the maker's native library to the type T and calls its static methods.
// The class is "com.zktrove.{0}.{1}", both segments T's simple name unless RegisterClassName gave
// others before the first use. Every call runs through ThreadDispatcher::CheckThreadAttach, so any
// thread may call; Java failures reach the caller as engine::JavaException.
template <class T>
class ZkAndroidJavaSingletone {
public:
    static constexpr const char* ClassNameFormat = "com.zktrove.{0}.{1}";

    // The Java class handle, looked up on first use and kept.
    static std::shared_ptr<engine::JavaClass> Instance() {
        auto& state = GetState();
        {
            std::lock_guard lock(state.mutex);
            if (state.instance) {
                return state.instance;
            }
        }
        std::shared_ptr<engine::JavaClass> made;
        Modules::General::ThreadDispatcher::CheckThreadAttach([&state, &made] {
            std::string name;
            {
                std::lock_guard lock(state.mutex);
                if (state.className.empty()) {
                    state.className = engine::TypeOf<T>().Name();
                    state.packageName = state.className;
                }
                name = engine::Format(ClassNameFormat, state.packageName, state.className);
            }
            made = engine::JavaVm::Instance().FindClass(name);
        });
        std::lock_guard lock(state.mutex);
        if (!state.instance) {
            state.instance = std::move(made);
        }
        return state.instance;
    }

    // Sets the class segment, and the package segment (the class segment when no package is given,
    // the game's null). Ignored once the handle has been made.
    static void RegisterClassName(const std::string& classNameToSet) {
        Register(classNameToSet, classNameToSet);
    }
    static void RegisterClassName(const std::string& classNameToSet, const std::string& packageNameToSet) {
        Register(classNameToSet, packageNameToSet);
    }

    // The full Java class name the binding uses (or will use).
    static std::string JavaClassName() {
        auto& state = GetState();
        std::lock_guard lock(state.mutex);
        const std::string className = state.className.empty() ? engine::TypeOf<T>().Name() : state.className;
        const std::string packageName = state.className.empty() ? className : state.packageName;
        return engine::Format(ClassNameFormat, packageName, className);
    }

    // A static void method.
    static void CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) {
        Modules::General::ThreadDispatcher::CheckThreadAttach(
            [&] { Instance()->template CallStatic<void>(methodName, args); });
    }

    // A static method with a result (bool, int, string: Java null reads as the empty string).
    template <class TReturnType>
    static TReturnType CallStatic(const std::string& methodName, const engine::JavaArgs& args = {}) {
        TReturnType result{};
        Modules::General::ThreadDispatcher::CheckThreadAttach(
            [&] { result = Instance()->template CallStatic<TReturnType>(methodName, args); });
        return result;
    }

private:
    static void Register(const std::string& classNameToSet, const std::string& packageNameToSet) {
        auto& state = GetState();
        std::lock_guard lock(state.mutex);
        if (state.instance) {
            return;
        }
        state.className = classNameToSet;
        state.packageName = packageNameToSet;
    }

    struct State {
        std::mutex mutex;
        std::shared_ptr<engine::JavaClass> instance;
        std::string packageName;
        std::string className;
    };

    static State& GetState() {
        static State& state = []() -> State& {
            static State made;
            ZkAndroidJavaSingletones::AddReset([] {
                std::lock_guard lock(made.mutex);
                made.instance.reset();
                made.packageName.clear();
                made.className.clear();
            });
            return made;
        }();
        return state;
    }
};
