#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// A named node of a scene: a transform plus the components added to it, an active switch, a layer
// (0..31) and a tag. Created with GameObject::Create (in the active scene, or dormant inside a
// template or scene builder), owned by the scene, removed by Destroy. Keep it as Ref<GameObject>.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object at the scene root (world origin), or under `parent` with an identity local pose.
    static GameObject* Create(std::string name = "New Game Object");
    static GameObject* Create(std::string name, Transform* parent);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    bool IsBeingDestroyed() const noexcept override;

    Transform& GetTransform() const noexcept { return *_transform; }

    bool ActiveSelf() const noexcept { return _activeSelf; }
    // Active itself and every ancestor active. A template's objects answer by the same rule, though
    // they never run hooks.
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    // Cascades OnEnable/OnDisable (and a first Awake) through the hierarchy below, parent first.
    void SetActive(bool active);

    int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);
    // Counts every change of any object's layer: while it stays the same, no layer has changed.
    static std::uint64_t LayerChangeCount() noexcept { return _layerChanges; }

    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

    Scene GetScene() const noexcept { return Scene(_scene); }
    // A template's objects (and those of a scene still being built) are dormant: no hooks run.
    bool IsDormant() const noexcept { return _dormant; }

    // --- Components ------------------------------------------------------------------------------
    // Constructs T with the arguments and attaches it; Awake and OnEnable run before this returns
    // when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has its transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* added = component.get();
        AttachComponent(std::move(component), HookMaskOf<T>());
        return added;
    }

    // The first component of type T (class or interface), in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object, then its descendants depth first in child order; inactive objects are skipped
    // (with their subtrees) unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInHierarchy(true, includeInactive, &CastTo<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInHierarchy(
            true, includeInactive, &CastTo<T>,
            [](void* list, void* match) {
                static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(match));
            },
            &found);
        return found;
    }
    // This object, then its ancestors up to the root; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindInHierarchy(false, includeInactive, &CastTo<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInHierarchy(
            false, includeInactive, &CastTo<T>,
            [](void* list, void* match) {
                static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(match));
            },
            &found);
        return found;
    }

    std::size_t ComponentCount() const noexcept { return _components.size(); }
    // Changes with every component added to or removed from this object, and is never the value of
    // another object's list, so a cache of an object's components can tell that it is stale.
    std::uint64_t ComponentsVersion() const noexcept { return _components.version; }
    // The newest version given out: changes whenever any object's components change.
    static std::uint64_t LastComponentsVersion() noexcept { return ComponentList::lastVersion; }
    Component* GetComponentAt(std::size_t index) const { return _components.at(index).get(); }

    // --- Finds -----------------------------------------------------------------------------------
    // An active object by name across the loaded scenes; "a/b/c" walks from a root named "a" (a
    // leading "/" is allowed). Nothing when none matches.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class ObjectCopier;

    // Casts a component to T and returns it as void* (nullptr when it is no T).
    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    using Matcher = void* (*)(Component*);
    using Collector = void (*)(void* list, void* match);

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks);
    void* FindInHierarchy(bool down, bool includeInactive, Matcher match) const;
    void CollectInHierarchy(bool down, bool includeInactive, Matcher match, Collector collect,
                            void* list) const;

    std::string _name;
    std::string _tag = "Untagged";
    // The owned components; adding or erasing takes a new version from one process-wide counter.
    struct ComponentList : std::vector<std::unique_ptr<Component>> {
        using Base = std::vector<std::unique_ptr<Component>>;
        static inline std::uint64_t lastVersion = 0;
        std::uint64_t version = ++lastVersion;
        void push_back(std::unique_ptr<Component> component) {
            version = ++lastVersion;
            Base::push_back(std::move(component));
        }
        template <class... Args>
        auto erase(Args&&... args) {
            version = ++lastVersion;
            return Base::erase(std::forward<Args>(args)...);
        }
    };
    ComponentList _components;
    Transform* _transform = nullptr;
    int _layer = 0;
    static inline std::uint64_t _layerChanges = 0;
    int _scene = 0;
    std::size_t _worldIndex = 0;
    // Its place among its scene's roots while it has no parent (StableList).
    StableListSlot _rootSlot;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dormant = false;
    bool _destroyRequested = false;
    bool _destroyDelivered = false;
};

// Component lookups forward to the component's game object.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& component) const {
    return _gameObject->TryGetComponent<T>(component);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return _gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
