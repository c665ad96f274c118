#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Finding and calling event handlers on objects. A handler is a component implementing the
// handler interface that is enabled (behaviours) on an active object.
class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        for (Handler* handler : object.GetComponents<Handler>()) {
            if (IsLive(handler)) {
                return true;
            }
        }
        return false;
    }

    // The object itself or the nearest parent that has a live handler, or nullptr.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
             t = t->Parent()) {
            if (CanHandle<Handler>(t->GetGameObject())) {
                return &t->GetGameObject();
            }
        }
        return nullptr;
    }

    // Calls every live handler on the object; true when there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call call) {
        if (object == nullptr || !object->ActiveInHierarchy()) {
            return false;
        }
        bool handled = false;
        for (Handler* handler : object->GetComponents<Handler>()) {
            if (IsLive(handler)) {
                call(*handler);
                handled = true;
            }
        }
        return handled;
    }

    // Executes on the nearest object up the hierarchy that has a handler; returns that object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call call) {
        GameObject* target = GetEventHandler<Handler>(object);
        Execute<Handler>(target, call);
        return target;
    }

private:
    template <class Handler>
    static bool IsLive(Handler* handler) {
        const auto* component = dynamic_cast<const Component*>(handler);
        return component != nullptr && component->IsActiveAndEnabled();
    }
};

}  // namespace engine
