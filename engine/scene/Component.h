#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/scene/Object.h"

namespace engine {

class RefVisitor;
class World;
class ObjectCopier;
class CopyCheck;

// Which per-frame hooks a component type overrides; only those are dispatched to it.
enum ComponentHooks : std::uint8_t {
    HookNone = 0,
    HookStart = 1 << 0,
    HookFixedUpdate = 1 << 1,
    HookUpdate = 1 << 2,
    HookLateUpdate = 1 << 3,
    HookAll = 0x0F,
};

// Something attached to a game object (the transform, behaviours, bodies, renderers...). Its game
// object owns it; it lives from AddComponent or Instantiate until its destruction takes effect. The
// life-cycle hooks below are called by the scene (see docs/scene.md for the exact order); every
// concrete component derives through ComponentT, which supplies Clone for Instantiate.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const noexcept { return *_gameObject; }
    Transform& GetTransform() const noexcept;

    const std::string& Name() const override;
    void SetName(std::string name) override;
    bool IsBeingDestroyed() const noexcept override;

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on the component's game object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& component) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // True between its OnEnable and its OnDisable: active in the hierarchy, enabled, not a template.
    bool IsActiveAndEnabled() const noexcept { return _enableDelivered; }
    // True while the component is on its way to OnEnable: enabled, on an object active in the
    // hierarchy of a live scene and not being destroyed, its OnEnable still to come (inside its own
    // Awake, or while an activation reaches its siblings first).
    bool IsBeingEnabled() const noexcept;

    // The size of the whole object (ComponentT gives sizeof(Derived)); the check of copies scans it.
    virtual std::size_t ObjectSize() const noexcept { return sizeof(Component); }

    // --- Life cycle (called by the scene) ---------------------------------------------------------
    // Once, at AddComponent/Instantiate when the object is active, else at its first activation.
    virtual void Awake() {}
    // After Awake and at every later enabling or activation.
    virtual void OnEnable() {}
    // At disabling or deactivation and before destruction.
    virtual void OnDisable() {}
    // When destruction takes effect (only for components that were woken).
    virtual void OnDestroy() {}

protected:
    Component();
    Component(const Component& other);

    // A copy of this component for Instantiate: same field values, no owner yet. ComponentT provides it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists every Ref field (and BoundEvent) to the copier, which points references into the copied
    // hierarchy at the copies. Overrides call their base class first.
    virtual void ListRefs(RefVisitor& refs);

    bool EnabledFlag() const noexcept { return _enabled; }
    void SetEnabledFlag(bool enabled);

private:
    friend class World;
    friend class GameObject;
    friend class ObjectCopier;
    friend class CopyCheck;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    std::uint8_t _hooks = HookNone;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _pendingStart = false;
    bool _destroyRequested = false;
    bool _destroyDelivered = false;
    // Someone outside the scene keeps state for this component and wants to hear when it stops
    // being active and enabled (World::AddDisableObserver).
    bool _watched = false;
    // Its places in the world's FixedUpdate, Update and LateUpdate lists (StableList).
    StableListSlot _dispatchSlots[3];
};

}  // namespace engine
