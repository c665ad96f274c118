/*
 * Keeps a table from operation name to invokers, filled by the Register templates, and runs the
 * matching ones for an event. Each invoker tests the component's type itself and answers whether
 * it made the call.
 */
#include "engine/anim/animator/AnimationEventMethods.h"

#include <map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace {
std::map<std::string, std::vector<std::function<bool(Component*, const AnimationEvent&)>>, std::less<>>&
Table() {
    static std::map<std::string, std::vector<std::function<bool(Component*, const AnimationEvent&)>>,
                    std::less<>>
        table;
    return table;
}
}  // namespace

void AnimationEventMethods::Add(std::string name, Invoker invoker) {
    Table()[std::move(name)].push_back(std::move(invoker));
}

void AnimationEventMethods::ClearRegistrations() {
    Table().clear();
}

// Defined here because the header only forward-declares Component.
bool AnimationEventMethods::IsLive(Component* component) {
    return component->IsActiveAndEnabled();
}

// An unknown name answers 0, just as a name no component accepts does.
int AnimationEventMethods::Dispatch(GameObject& target, const AnimationEvent& event) {
    const auto it = Table().find(event.functionName);
    if (it == Table().end()) {
        return 0;
    }
    const auto invokers = it->second;  // a call may register more
    // Components are collected as Refs first, since a called operation may add or destroy some;
    // each is checked again before its turn.
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < target.ComponentCount(); ++i) {
        components.emplace_back(target.GetComponentAt(i));
    }
    int called = 0;
    for (const Ref<Component>& component : components) {
        Component* live = component.Get();
        if (live == nullptr) {
            continue;
        }
        for (const auto& invoke : invokers) {
            if (invoke(live, event)) {
                ++called;
                // A component gets at most one call per event, even if several registrations fit
                // it.
                break;
            }
        }
    }
    return called;
}

}  // namespace engine
