#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Tarrowen::GameUtils::Misc {

// Lazy lookups that fill a component field the editor left empty; components call them from Awake.
// "Missing" is an empty or destroyed reference. Inactive objects are skipped, and the object itself
// is searched before its descendants or ancestors.
class ComponentUtils {
public:
    template <class T>
    static void CheckInit(const engine::Component& self, engine::Ref<T>& field) {
        if (!field) {
            field = self.GetComponent<T>();
        }
    }

    // An array counts as missing when it has no live entry to offer: none at all.
    template <class T>
    static void CheckInit(const engine::Component& self, std::vector<engine::Ref<T>>& field) {
        if (field.empty()) {
            for (T* found : self.GetComponentsInChildren<T>()) {
                field.emplace_back(found);
            }
        }
    }

    template <class T>
    static void CheckInitChildren(const engine::Component& self, engine::Ref<T>& field) {
        if (!field) {
            field = self.GetComponentInChildren<T>();
        }
    }

    template <class T>
    static void CheckInitParent(const engine::Component& self, engine::Ref<T>& field) {
        if (!field) {
            field = self.GetComponentInParent<T>();
        }
    }

    template <class T>
    static void GetOrAdd(const engine::Component& self, engine::Ref<T>& field) {
        T* found = self.GetComponent<T>();
        field = found != nullptr ? found : self.GetGameObject().AddComponent<T>();
    }
};

}  // namespace Tarrowen::GameUtils::Misc
