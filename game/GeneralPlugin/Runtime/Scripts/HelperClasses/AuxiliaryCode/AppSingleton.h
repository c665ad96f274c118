#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/AutoSingletonsRoot.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::HelperClasses::InternalSingleton {

// The bookkeeping behind SingletonComponent<T>: the registered instance of T, how many T are alive,
// and whether the last one went (after which no T is created on demand again). Main thread only.
template <class T>
class AppSingleton {
public:
    AppSingleton() = delete;

    // The registered instance; when none is alive and autoCreate allows, a new object named after T
    // under "AutoSingletons" with a T on it.
    static T* GetSingleton(bool autoCreate) {
        State& state = Get();
        if (state.instanceT) {
            return state.instanceT.Get();
        }
        T* created = nullptr;
        if (autoCreate && !state.destroySingletonCalled) {
            engine::GameObject* object =
                engine::GameObject::Create(Ioc::TypeOf<T>().Name(), AutoSingletonsRoot::Get());
            created = object->AddComponent<T>();
            CustomDebug::LogWarning("Create singleton : " + TypeName());
            if (created == nullptr) {
                CustomDebug::LogError("Auto created object does not have component " + TypeName());
            }
        }
        state.instanceT = created;
        return created;
    }

    static bool HasFoundInstance() { return static_cast<bool>(Get().instanceT); }

    static void InternalAwake(T* instance) {
        State& state = Get();
        if (++state.globalInstanceCount > 1) {
            CustomDebug::LogWarning("A second instance of the singleton " + TypeName() + " came alive");
            return;
        }
        state.instanceT = instance;
    }

    static void InternalDestroy() {
        State& state = Get();
        if (state.globalInstanceCount <= 0) {
            CustomDebug::LogWarning("The singleton " + TypeName() +
                                    " was destroyed more often than it came alive");
            return;
        }
        if (--state.globalInstanceCount == 0) {
            state.destroySingletonCalled = true;
            state.instanceT = nullptr;
        }
    }

    static int GlobalInstanceCount() { return Get().globalInstanceCount; }

    // Back to the state at start (tests).
    static void Reset() { Get() = State(); }

private:
    struct State {
        engine::Ref<T> instanceT;
        int globalInstanceCount = 0;
        bool destroySingletonCalled = false;
    };

    static State& Get() {
        static State state;
        // Forgotten with the rest of the game, once this T has been used.
        static const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                                          [] { Reset(); });
        return state;
    }
    static std::string TypeName() { return engine::DisplayNameOf(typeid(T), true); }
};

}  // namespace Modules::General::HelperClasses::InternalSingleton
