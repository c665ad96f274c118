/*
 * Backs the Instantiate overloads, which reject a null original and pass a Placement to
 * ObjectCopier::Copy. CopyTree walks the source depth first and records each original with its
 * copy in _copies, and the cloned components in _components. Copy then names, parents and places
 * the root, and lets the components remap their references through Map. That step must wait for
 * the whole tree, because a reference may lead to an object copied later. Waking comes last, so
 * hooks see a placed and fully linked copy.
 */
#include "engine/scene/ObjectCopier.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/CopyCheck.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr const char* NullOriginal = "The Object you want to instantiate is null.";

// Turns a wanted world scale into a local one, axis by axis: world 2 under a parent of 4 gives
// 0.5. An axis where the parent is 0 gives 0 instead of infinity or NaN.
Vector3 DivideScale(const Vector3& v, const Vector3& by) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(v.x, by.x), divide(v.y, by.y), divide(v.z, by.z)};
}

}  // namespace

// Returning nullptr for an object outside the copied tree makes RefVisitor leave that reference as
// it is.
Object* ObjectCopier::Map(Object* original, const void* field) {
    (void)field;
    auto found = _copies.find(original);
    return found != _copies.end() ? found->second : nullptr;
}

// Copies one object with its components, then recurses into its children, passing the new
// transform as their parent. An exception from Clone passes through to Copy, which drops what was
// made so far.
GameObject* ObjectCopier::CopyTree(const GameObject& source, int scene, Transform* parent) {
    World& world = World::Get();
    GameObject* copy = world.CreateGameObjectIn(source.Name(), scene);
    // Set before any component is added, so no hook runs on a half-built copy.
    copy->_dormant = true;
    if (parent != nullptr) {
        world.DetachFromParentOrScene(*copy);
        world.AttachToParentOrScene(*copy, parent, -1);
    }
    copy->_tag = source._tag;
    copy->_layer = source._layer;
    copy->_activeSelf = source._activeSelf;
    copy->SetHideFlags(source.GetHideFlags());
    const Transform& from = *source._transform;
    Transform& to = *copy->_transform;
    to._localPosition = from._localPosition;
    to._localRotation = from._localRotation;
    to._localScale = from._localScale;
    // Object, transform and components are each recorded, since a reference may point at any of
    // them. The root's entry is also what Copy uses to find a partial tree after a failure.
    _copies[&source] = copy;
    _copies[&from] = &to;
    // Starts at 1 because the copy already has its own transform, filled in above.
    for (std::size_t i = 1; i < source._components.size(); ++i) {
        const Component& original = *source._components[i];
        std::unique_ptr<Component> clone = original.Clone();
        clone->_gameObject = copy;
        // Taken before the move below empties the unique_ptr; the component itself stays where it
        // is.
        Component* added = clone.get();
        copy->_components.push_back(std::move(clone));
        _copies[&original] = added;
        _components.push_back(added);
    }
    // A snapshot: the copy may be going under the original itself.
    const std::vector<Transform*> children = from._children;
    for (Transform* child : children) {
        CopyTree(child->GetGameObject(), scene, &to);
    }
    return copy;
}

GameObject* ObjectCopier::Copy(const GameObject& original, const Placement& placement, const Object* find,
                               Object** counterpart) {
    World& world = World::Get();
    Transform* parent = placement.parent;
    // A parent decides the scene; otherwise the copy goes into the current creation scene, which
    // during a scene load is the one being built.
    const int scene = parent != nullptr ? parent->GetGameObject().GetScene().Handle() : world.CreationScene();
    const World::SceneData* sceneData = world.FindScene(scene);
    const bool dormant = sceneData->dormant || (parent != nullptr && parent->GetGameObject().IsDormant());

    const Transform& source = original.GetTransform();
    const Vector3 worldPosition = source.Position();
    const Quaternion worldRotation = source.Rotation();
    const Vector3 worldScale = source.LossyScale();

    ObjectCopier copier;
    GameObject* root = nullptr;
    try {
        // Copied without the parent, so the tree joins the destination only once it is complete.
        root = copier.CopyTree(original, scene, nullptr);
    } catch (...) {
        // A component that cannot be copied: drop the partial copy (it never ran a hook).
        if (!copier._copies.empty()) {
            world.DestroyNow(copier._copies.at(&original));
        }
        throw;
    }
    // Only the root gets the suffix: "Door" becomes "Door(Clone)", and its children keep their
    // names.
    root->_name += "(Clone)";
    if (parent != nullptr) {
        world.DetachFromParentOrScene(*root);
        world.AttachToParentOrScene(*root, parent, -1);
    }

    Transform& placed = root->GetTransform();
    // An explicit position needs a rotation too, as both are dereferenced; the scale stays the
    // original's local one. With a parent, no position and worldPositionStays false, no branch
    // runs and the copied local values apply relative to the new parent.
    if (placement.position != nullptr) {
        placed.SetPositionAndRotation(*placement.position, *placement.rotation);
    } else if (parent == nullptr || placement.worldPositionStays) {
        placed.SetPositionAndRotation(worldPosition, worldRotation);
        // Without a parent the world scale becomes the local one: an original scaled 2 under a
        // parent scaled 3 gives a root scaled 6.
        placed.SetLocalScale(parent != nullptr ? DivideScale(worldScale, parent->LossyScale()) : worldScale);
    }

    for (Component* component : copier._components) {
        component->ListRefs(copier);
    }
    if constexpr (CopyCheck::Enabled) {
        CopyCheck::Run(copier._copies, copier._components);
    }
    if (counterpart != nullptr) {
        *counterpart = find != nullptr ? copier.Map(const_cast<Object*>(find), nullptr) : nullptr;
    }

    // Hooks run while waking may destroy the new object, so the root is held by a handle and the
    // caller then gets nullptr.
    Ref<GameObject> alive(root);
    world.RefreshHierarchy(*root);
    if (!dormant) {
        world.SetDormant(*root, false);
    }
    return alive.Get();
}

GameObject* Object::Instantiate(const GameObject* original) {
    if (original == nullptr) {
        throw ArgumentException(NullOriginal, "original");
    }
    return ObjectCopier::Copy(*original, {});
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr) {
        throw ArgumentException(NullOriginal, "original");
    }
    return ObjectCopier::Copy(*original, {parent, worldPositionStays, nullptr, nullptr});
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation) {
    if (original == nullptr) {
        throw ArgumentException(NullOriginal, "original");
    }
    return ObjectCopier::Copy(*original, {nullptr, true, &position, &rotation});
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (original == nullptr) {
        throw ArgumentException(NullOriginal, "original");
    }
    return ObjectCopier::Copy(*original, {parent, true, &position, &rotation});
}

// Copies the component's whole object and returns the counterpart of that one component, looked up
// in the copier's map.
Component* Object::InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays,
                                        const Vector3* position, const Quaternion* rotation) {
    if (original == nullptr) {
        throw ArgumentException(NullOriginal, "original");
    }
    Object* copy = nullptr;
    ObjectCopier::Copy(original->GetGameObject(), {parent, worldPositionStays, position, rotation}, original,
                       &copy);
    return static_cast<Component*>(copy);
}

}  // namespace engine
