#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/ImpulseDirectionType.h"

namespace engine {
class Collider2D;
}

namespace Game::Weapons::Controls::Physics {

// Pushes whatever the object touches (or the character's Body): the other body of a contact gets the
// impulse, at the contact's world point.
class WeaponRigidBodyImpulseFromContact final : public engine::ComponentT<WeaponRigidBodyImpulseFromContact>,
                                                public Common::Physics2D::ICollision2DEnter {
public:
    ImpulseDirectionType directionType = ImpulseDirectionType::DirectionTransformRight;
    bool inverseDirection = false;
    float impulseSpeed = 0.0f;
    engine::Vector2 axisMultipler{1.0f, 1.0f};
    bool useExtremeValues = false;
    // The own transform when empty.
    engine::Ref<engine::Transform> directionTransform;
    // The own body when empty.
    engine::Ref<engine::Rigidbody2D> rigidbody;

    void Awake() override;
    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void AddImpulseFromContact(const engine::ContactPoint2D& contact);
    void AddImpulseFromContact(engine::Collider2D& collider);
    void AddImpulseToTobbleBodyFromContact(const engine::ContactPoint2D& contact);
    void AddImpulseToTobbleBodyFromContact();

    // The direction towards (or from) a target at p.
    engine::Vector2 GetDirection(const engine::Vector2& targetPosition);
    // Steps 3-5 of the aim: negated, normalised, pushed to the extremes, and the axis multiplier
    // applied before and after a normalisation.
    static engine::Vector2 Shape(engine::Vector2 direction, bool inverse, bool useExtremeValues,
                                 const engine::Vector2& axisMultipler);

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Push(engine::Rigidbody2D* target, const engine::ContactPoint2D& contact);
};

}  // namespace Game::Weapons::Controls::Physics
