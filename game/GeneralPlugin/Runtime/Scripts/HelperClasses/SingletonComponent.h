#pragma once

#include "engine/scene/Behaviour.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/AppSingleton.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ISingletonComponent.h"

namespace Modules::General::HelperClasses {

// A scene component with one registered instance per type T: the first T to wake registers itself,
// and Instance creates one under "AutoSingletons" when none is alive (never again once the last T
// was destroyed). Derive as `class Host : public engine::ComponentT<Host, SingletonComponent<Host>>`;
// overrides of Awake and OnDestroy call these. Main thread only.
template <class T>
class SingletonComponent : public engine::Behaviour, public ISingletonComponent {
public:
    static T* Instance() { return InternalSingleton::AppSingleton<T>::GetSingleton(true); }
    static T* InstanceIfExist() { return InternalSingleton::AppSingleton<T>::GetSingleton(false); }
    static bool HasFoundInstance() { return InternalSingleton::AppSingleton<T>::HasFoundInstance(); }

    void Awake() override {
        if (IsSingletonObject()) {
            InternalSingleton::AppSingleton<T>::InternalAwake(static_cast<T*>(this));
        }
    }
    void OnDestroy() override {
        if (IsSingletonObject()) {
            InternalSingleton::AppSingleton<T>::InternalDestroy();
        }
    }
    bool IsSingletonObject() const override { return true; }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent&) = default;
};

}  // namespace Modules::General::HelperClasses
