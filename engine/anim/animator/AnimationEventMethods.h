#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/animator/AnimationClip.h"

namespace engine {

class Component;
class GameObject;

// The component operations animation events may call, by name. A game component makes its
// operations callable with Register<Its>("StartRun", &Its::StartRun); an event then calls that
// operation on every component of the animated object that is one of Its (and active and enabled),
// passing the event's float, int or string parameter, or the event itself, as the operation takes.
class AnimationEventMethods {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), [method](Component* c, const AnimationEvent&) {
            return Call<T>(c, [&](T& t) { (t.*method)(); });
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add(std::move(name), [method](Component* c, const AnimationEvent& e) {
            return Call<T>(c, [&](T& t) { (t.*method)(e.floatParameter); });
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add(std::move(name), [method](Component* c, const AnimationEvent& e) {
            return Call<T>(c, [&](T& t) { (t.*method)(e.intParameter); });
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add(std::move(name), [method](Component* c, const AnimationEvent& e) {
            return Call<T>(c, [&](T& t) { (t.*method)(e.stringParameter); });
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const AnimationEvent&)) {
        Add(std::move(name), [method](Component* c, const AnimationEvent& e) {
            return Call<T>(c, [&](T& t) { (t.*method)(e); });
        });
    }

    // Calls the event's operation on the object's components; answers how many were called.
    static int Dispatch(GameObject& target, const AnimationEvent& event);
    static void ClearRegistrations();

private:
    using Invoker = std::function<bool(Component*, const AnimationEvent&)>;
    static void Add(std::string name, Invoker invoker);
    static bool IsLive(Component* component);

    template <class T, class F>
    static bool Call(Component* component, F&& call) {
        T* target = dynamic_cast<T*>(component);
        if (target == nullptr || !IsLive(component)) {
            return false;
        }
        call(*target);
        return true;
    }
};

}  // namespace engine
