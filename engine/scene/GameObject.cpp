/*
 * Carries out the game object operations that need the world or a walk through the transform tree.
 * Creation, component attachment and activation are handed to World. Hierarchy lookups receive a
 * type-erased matcher from the header's templates, so the same walkers serve any component type:
 * downward they recurse through children, upward they loop over parents. The static finds collect
 * the active objects from World afresh on each call and scan that list in order, so their cost
 * grows with the number of objects.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

bool IsActiveOrIncluded(const GameObject& object, bool includeInactive) {
    return includeInactive || object.ActiveInHierarchy();
}

// Depth-first search that tests an object's own components before its children and stops at the
// first match. The result is a T* already converted by the matcher and erased to void*, so the
// caller must cast it back to exactly that T.
void* FindDown(const GameObject& object, bool includeInactive, void* (*match)(Component*)) {
    // Leaving here prunes the whole subtree, which loses nothing: below an object that is inactive
    // in the hierarchy, no descendant can be active in it.
    if (!IsActiveOrIncluded(object, includeInactive)) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (void* found = match(object.GetComponentAt(i))) {
            return found;
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (void* found = FindDown(child->GetGameObject(), includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}

// Same walk and pruning as FindDown, but it goes on after a match. The collect callback knows the
// real element type behind `list`, and matches arrive parent first.
void CollectDown(const GameObject& object, bool includeInactive, void* (*match)(Component*),
                 void (*collect)(void*, void*), void* list) {
    if (!IsActiveOrIncluded(object, includeInactive)) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (void* found = match(object.GetComponentAt(i))) {
            collect(list, found);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        CollectDown(child->GetGameObject(), includeInactive, match, collect, list);
    }
}

// Walks a name path ("a/b") below a transform.
Transform* FindPath(const GameObject& root, std::string_view rest) {
    return rest.empty() ? &root.GetTransform() : root.GetTransform().Find(rest);
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Get().CreateGameObject(std::move(name), nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateGameObject(std::move(name), parent);
}

// A destroy request is flagged on the requested object, so descendants learn of it by walking up.
// With A/B/C and a request on A, C answers true after two steps up.
bool GameObject::IsBeingDestroyed() const noexcept {
    for (const GameObject* object = this; object != nullptr;) {
        if (object->_destroyRequested) {
            return true;
        }
        Transform* parent = object->_transform->Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // RefreshHierarchy is given only the object, so the new flag has to be stored before the call.
    _activeSelf = active;
    World::Get().RefreshHierarchy(*this);
}

// The range check comes first, so a rejected layer leaves both the object and the change counter
// as they were.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeException(
            "layer", "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    }
    // Only a real change advances the counter; setting the same layer again must not make those
    // who compare LayerChangeCount think something moved.
    if (layer != _layer) {
        _layer = layer;
        ++_layerChanges;
    }
}

// Ownership passes to the world here. AddComponent takes its raw pointer beforehand, because its
// unique_ptr is empty after this call.
void GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
    World::Get().Attach(*this, std::move(component), hooks);
}

void* GameObject::FindInHierarchy(bool down, bool includeInactive, Matcher match) const {
    if (down) {
        return FindDown(*this, includeInactive, match);
    }
    for (const GameObject* object = this; object != nullptr;) {
        // Unlike the downward walk, an inactive object is skipped without ending the search: a
        // switched-off child can still have active ancestors whose components count.
        if (IsActiveOrIncluded(*object, includeInactive)) {
            for (const auto& component : object->_components) {
                if (void* found = match(component.get())) {
                    return found;
                }
            }
        }
        Transform* parent = object->_transform->Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

void GameObject::CollectInHierarchy(bool down, bool includeInactive, Matcher match, Collector collect,
                                    void* list) const {
    if (down) {
        CollectDown(*this, includeInactive, match, collect, list);
        return;
    }
    for (const GameObject* object = this; object != nullptr;) {
        if (IsActiveOrIncluded(*object, includeInactive)) {
            for (const auto& component : object->_components) {
                if (void* found = match(component.get())) {
                    collect(list, found);
                }
            }
        }
        Transform* parent = object->_transform->Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
}

// A name without a slash matches an object at any depth, while a path must start at a root. "/a/b"
// loses its leading slash and splits at index 1 into root "a" and rest "b".
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        nameOrPath.remove_prefix(1);
    }
    const std::size_t slash = nameOrPath.find('/');
    std::vector<GameObject*> objects;
    World::Get().CollectObjects(false, objects);
    if (slash == std::string_view::npos) {
        for (GameObject* object : objects) {
            if (object->Name() == nameOrPath) {
                return object;
            }
        }
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* object : objects) {
        // Several roots may share a name, so a root whose path leads nowhere does not end the
        // search; the next one is tried.
        if (object->_transform->Parent() == nullptr && object->Name() == rootName) {
            Transform* found = FindPath(*object, rest);
            // The root came from the list of active objects, but that says nothing about a
            // descendant, which may be switched off itself.
            if (found != nullptr && found->GetGameObject().ActiveInHierarchy()) {
                return &found->GetGameObject();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> objects;
    World::Get().CollectObjects(false, objects);
    for (GameObject* object : objects) {
        if (object->CompareTag(tag)) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> objects;
    World::Get().CollectObjects(false, objects);
    std::vector<GameObject*> found;
    for (GameObject* object : objects) {
        if (object->CompareTag(tag)) {
            found.push_back(object);
        }
    }
    return found;
}

}  // namespace engine
