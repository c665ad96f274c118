#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ObjectSlots.h"

namespace engine {

template <class T>
class Ref;
class GameObject;
class Component;
class Transform;
struct Vector3;
struct Quaternion;

// Editor-style flags an object carries; the engine only stores them (nothing here is saved).
enum class HideFlags : std::uint8_t {
    None = 0,
    HideInHierarchy = 1,
    DontSave = 2,
    HideAndDontSave = 3,
};

// Root of everything that lives in a scene: game objects and their components. It gives each object
// its instance id and liveness cell, and hosts the engine-wide operations the game calls on objects
// (Destroy, Instantiate, finds). The scene owns every object; see Ref for keeping references.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique per object for the life of the process (ids of destroyed objects are not reused).
    int GetInstanceID() const noexcept { return _instanceId; }
    int GetHashCode() const noexcept { return _instanceId; }

    // A component's name is its game object's name.
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;

    HideFlags GetHideFlags() const noexcept { return _hideFlags; }
    void SetHideFlags(HideFlags flags) noexcept { _hideFlags = flags; }

    // True from a Destroy that has come due (or of an ancestor) until the object is gone at the end of
    // the frame; the object still answers every call meanwhile.
    virtual bool IsBeingDestroyed() const noexcept = 0;

    ObjectSlot* Slot() const noexcept { return _slot; }

    // --- Destruction -----------------------------------------------------------------------------
    // Takes effect at the end of the frame (or once `delay` seconds of game time have passed).
    // Destroying a game object destroys its children; a second call is harmless; nullptr is ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& object, float delay = 0.0f) {
        Destroy(object.GetObject(), delay);
    }
    // Runs the disable and destroy hooks and frees the object now. For the few places that need it.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(object.GetObject());
    }
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // --- Copies ----------------------------------------------------------------------------------
    // Copies a template or a live object with its children and current component state. The copy is
    // woken (Awake, OnEnable) before this returns when it is active; references inside the copied
    // hierarchy point to the copies. The copy's name gets "(Clone)". Defined in Instantiate.h.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent);
    // Copies the component's whole game object and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
        return dynamic_cast<T*>(InstantiateComponent(original, parent, worldPositionStays, nullptr, nullptr));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr) {
        return dynamic_cast<T*>(InstantiateComponent(original, parent, true, &position, &rotation));
    }
    template <class T, class... Args>
    static T* Instantiate(const Ref<T>& original, Args&&... args) {
        return Instantiate(original.Get(), std::forward<Args>(args)...);
    }

    // --- Finds across the loaded scenes (and the one surviving loads), never templates -----------
    // In hierarchy order: scenes in load order, roots in order, each object then its children.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        if constexpr (std::is_same_v<T, GameObject>) {
            for (GameObject* object : AllGameObjects(includeInactive)) {
                found.push_back(object);
            }
        } else {
            for (Component* component : AllComponents(includeInactive)) {
                if (T* match = dynamic_cast<T*>(component)) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        if constexpr (std::is_same_v<T, GameObject>) {
            auto all = AllGameObjects(includeInactive);
            return all.empty() ? nullptr : all.front();
        } else {
            for (Component* component : AllComponents(includeInactive)) {
                if (T* match = dynamic_cast<T*>(component)) {
                    return match;
                }
            }
            return nullptr;
        }
    }
    // Objects of inactive hierarchies are included only with includeInactive.
    static std::vector<GameObject*> AllGameObjects(bool includeInactive);
    static std::vector<Component*> AllComponents(bool includeInactive);

    [[noreturn]] static void ThrowDestroyedReference();

protected:
    static Component* InstantiateComponent(const Component* original, Transform* parent,
                                           bool worldPositionStays, const Vector3* position,
                                           const Quaternion* rotation);

    Object();
    // A copy is a new object: new id and cell, nothing of the original's identity.
    Object(const Object&);

private:
    ObjectSlot* _slot;
    int _instanceId;
    HideFlags _hideFlags = HideFlags::None;
};

}  // namespace engine
