#pragma once

#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

// Transform resets, global scale, template loading and scene root lookups.
class EngineObjectExtension {
public:
    // The first active T of the scene; else the first T (active or not) under the roots of the
    // loaded scenes that belongs to it; nullptr when the scene is not loaded.
    template <class T>
    static T* GetRootComponent(const engine::Scene& scene) {
        if (!scene.IsLoaded()) {
            return nullptr;
        }
        for (T* candidate : engine::Object::FindObjectsOfType<T>(false)) {
            if (candidate->GetGameObject().GetScene() == scene) {
                return candidate;
            }
        }
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }

    // Copies the template at `path` under the parent; fails when no T lies there.
    template <class T>
    static T* Instantiate(const std::string& path, engine::Transform* parent) {
        engine::GameObject* original = engine::Templates::Load(path);
        if (original == nullptr) {
            throw engine::ArgumentException("Nothing to instantiate at " + path);
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine::Object::Instantiate(original, parent, false);
        } else {
            if (original->GetComponent<T>() == nullptr) {
                throw engine::InvalidCastException();
            }
            return engine::Object::Instantiate(original, parent, false)->template GetComponent<T>();
        }
    }

    // Only for a layout rectangle: stretch over the parent with no offsets and unit scale.
    static void FillParent(engine::Transform& transform);
    static void SafeDestroy(engine::Object* object) { engine::Object::Destroy(object); }
    static void LocalReset(engine::Transform& transform, float z);
    static void GlobalReset(engine::Transform& transform, float z);
    static void SetGlobalScale(engine::Transform& transform, const engine::Vector3& scale);
};
