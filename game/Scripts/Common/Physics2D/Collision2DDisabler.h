#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"

namespace Common::Physics2D {

// Protects its colliders from colliders it is told of by relays: those on a masked layer stop
// colliding with every protected collider. Restore lets every recorded pair collide again.
class Collision2DDisabler final : public engine::ComponentT<Collision2DDisabler>,
                                  public ICollision2DEnter,
                                  public ITrigger2DEnter {
public:
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<engine::Ref<engine::Collider2D>> defaultIgnoredColliders;
    engine::LayerMask ignoreCollisionMask;
    // Every collider ignored so far, once per protecting collider.
    std::vector<engine::Ref<engine::Collider2D>> ignoredColliders;

    void Start() override;

    void IgnoreDefaultColliders();
    void IgnoreCollision(engine::Collider2D* target);
    void IgnoreColllisionByMask(engine::Collider2D* target);
    void Restore();

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Physics2D
