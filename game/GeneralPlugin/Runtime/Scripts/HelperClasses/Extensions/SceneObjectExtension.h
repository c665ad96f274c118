#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class MeshFilter;
class Shader;
}  // namespace engine

// Hierarchy searches for components, recursive layer changes and immediate drawing of scene objects.
class SceneObjectExtension {
public:
    // Used by Render in place of each material's own shader while it draws, when set (nothing in the
    // game sets it).
    static inline std::shared_ptr<engine::Shader> replaceShader;

    // The object's own T, else the first found the same way in each child in order (inactive too).
    template <class T>
    static T* FindComponentInChildren(const engine::GameObject* object) {
        if (object == nullptr) {
            return nullptr;
        }
        if (T* own = object->GetComponent<T>()) {
            return own;
        }
        for (const engine::Transform* child : object->GetTransform().Children()) {
            if (T* found = FindComponentInChildren<T>(&child->GetGameObject())) {
                return found;
            }
        }
        return nullptr;
    }

    // The first T on the object, then on each ancestor upwards (active or not).
    template <class T>
    static T* FindComponentInParent(const engine::GameObject* object) {
        for (const engine::Transform* at = object != nullptr ? &object->GetTransform() : nullptr;
             at != nullptr; at = at->Parent()) {
            if (T* found = at->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    static void FindComponentsInChildren(const engine::GameObject* object, std::vector<T*>& found) {
        if (object == nullptr) {
            return;
        }
        if (T* own = object->GetComponent<T>()) {
            found.push_back(own);
        }
        for (const engine::Transform* child : object->GetTransform().Children()) {
            FindComponentsInChildren<T>(&child->GetGameObject(), found);
        }
    }

    // The engine's search of the object and its active children.
    template <class T>
    static bool TryGetComponentInChildren(const engine::GameObject& object, T*& component) {
        component = object.GetComponentInChildren<T>();
        return component != nullptr;
    }

    // The given component when set; else the object's own, added when missing. Stored back too.
    template <class T>
    static T* GetRequiredComponent(engine::GameObject& object, engine::Ref<T>& component) {
        if (!component) {
            T* own = object.GetComponent<T>();
            component = own != nullptr ? own : object.AddComponent<T>();
        }
        return component.Get();
    }

    // Ancestors only, from the parent up, searching only those active in the hierarchy.
    template <class T>
    static T* GetComponentOnlyInParent(const engine::GameObject& object) {
        for (const engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
            if (!at->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            if (T* found = at->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    static void SetLayerRecursively(engine::GameObject* object, int newLayer);
    // Renderers get the sorting layer id (and order when given); canvases the order.
    static void SetSortingLayerRecursively(engine::GameObject* object, int newLayer,
                                           std::optional<int> newOrder = std::nullopt);

    // Draws at once, into the main camera's view and target (without clearing), every mesh of the
    // object and its descendants (depth-first, inactive ones too) that has a mesh renderer with a
    // material. Each mesh is placed at `position` plus its world position minus the object's,
    // rotated by `rotation` times its world rotation and scaled by `scale` times its world scale.
    // Without a main camera nothing is drawn. Meshes are the engine's only mesh component (skeletal
    // rigs draw through mesh renderers too), so there is no separate skinned pass.
    static void Render(engine::GameObject* object, const engine::Vector3& position,
                       const engine::Quaternion& rotation,
                       const engine::Vector3& scale = engine::Vector3::One());

private:
    // Scratch list of Render, kept between calls.
    static inline std::vector<engine::MeshFilter*> meshFilters;
};
