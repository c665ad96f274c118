#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Game::Weapons::Controls::Physics {

// Makes a weapon object hop towards the character on its own: every timeBetweenJumps seconds (scaled
// game time) while its sensor touches the "Ground" layer, an impulse mostly upwards and bent towards
// the character's Body part by coeffOffsetToBody. In the air, with the character knocked out, absent
// or without a Body part it waits a frame and then the interval again.
class WeaponJumpToTobbleController final : public engine::ComponentT<WeaponJumpToTobbleController> {
public:
    static constexpr const char* MaskName = "Ground";

    WeaponJumpToTobbleController() = default;
    // Settings are copied; the routine is not.
    WeaponJumpToTobbleController(const WeaponJumpToTobbleController& other);

    // The body's centre of mass and the ground filter; the routine starts on the first frame.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The normalised jump direction from a position towards the Body part at body (zero when its
    // length is 1e-5 or less).
    static engine::Vector3 JumpDirection(const engine::Vector3& position, const engine::Vector2& body,
                                         float coeffOffsetToBody);
    // Whether the sensor stands on the ground.
    bool IsGrounded() const;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(triggerCollider, targetRigidBody);
    }

    engine::Vector2 centerOfMass;
    float coeffOffsetToBody = 0.01f;
    engine::Ref<engine::Collider2D> triggerCollider;
    engine::Ref<engine::Rigidbody2D> targetRigidBody;
    float jumpForce = 0.0f;
    float timeBetweenJumps = 0.0f;
    engine::ContactFilter2D contactFilter2D;
    Basement::ZuvekFramework::Futures::IFuturePtr future;

private:
    // One hop when the object stands and the character can be reached.
    void TryJump();
};

}  // namespace Game::Weapons::Controls::Physics
