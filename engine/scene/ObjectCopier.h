#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/RefVisitor.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Makes the copies behind Object::Instantiate: copies a hierarchy (templates and live objects alike)
// dormant, points the references that lead into it at the copies, places the copy, then wakes it
// (Awake and OnEnable of every component, parents first) when it lands in a live scene.
class ObjectCopier final : public RefVisitor {
public:
    struct Placement {
        Transform* parent = nullptr;
        bool worldPositionStays = false;
        const Vector3* position = nullptr;
        const Quaternion* rotation = nullptr;
    };

    // Returns the copy's root; `counterpart`, when given, is set to the copy of `find`.
    static GameObject* Copy(const GameObject& original, const Placement& placement,
                            const Object* find = nullptr, Object** counterpart = nullptr);

protected:
    Object* Map(Object* original, const void* field) override;

private:
    ObjectCopier() = default;
    GameObject* CopyTree(const GameObject& source, int scene, Transform* parent);

    std::unordered_map<const Object*, Object*> _copies;
    std::vector<Component*> _components;
};

}  // namespace engine
