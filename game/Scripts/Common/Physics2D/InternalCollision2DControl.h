#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Common::Physics2D {

// Keeps the colliders of its object's hierarchy from colliding with each other (every ordered pair,
// a collider with itself included), and lets chosen ones collide again.
class InternalCollision2DControl final : public engine::ComponentT<InternalCollision2DControl> {
public:
    bool ignoreOnAwake = true;
    std::vector<engine::Ref<engine::Collider2D>> ignoredColliders;

    void Awake() override;

    void UpdateInternalCollidersList();
    void StartIgnoreInternalColliders();
    void StopIgnoreInternalColliders();
    void StopIgnoreCollider(engine::Collider2D* collider);
    void StopIgnoreChildrenColliders(engine::Transform* parent);
    void ActualizeCollidersList();

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void SetIgnore(engine::Collider2D* a, bool ignore);
};

}  // namespace Common::Physics2D
