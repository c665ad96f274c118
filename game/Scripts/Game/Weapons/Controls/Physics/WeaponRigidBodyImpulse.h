#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/ImpulseDirectionType.h"

namespace Game::Weapons::Controls::Physics {

enum class ImpulseTargetType { Custom = 0, Tobble = 1 };

// One push of a body (a bullet leaving the barrel, a case flying out) when the object is enabled or
// when Activate is called: along the chosen direction, deviated by a random spread angle, with the
// body's mass times `impulseSpeed`.
class WeaponRigidBodyImpulse final : public engine::ComponentT<WeaponRigidBodyImpulse> {
public:
    bool playOnEnable = true;
    float impulseSpeed = 0.0f;
    // Degrees; the angle is drawn from -spreadValue to spreadValue + 1.
    float spreadValue = 0.0f;
    ImpulseTargetType impulseTarget = ImpulseTargetType::Custom;
    // From the own object or its parents when empty.
    engine::Ref<engine::Rigidbody2D> targetRigidBody;
    // A point in world coordinates; the zero vector pushes at the centre of mass.
    engine::Vector2 impulseOffset;
    ImpulseDirectionType directionType = ImpulseDirectionType::DirectionTransformRight;
    // The own transform when empty.
    engine::Ref<engine::Transform> directionTransform;
    bool inverseDirection = false;
    bool hasCustomDirection = false;
    engine::Vector2 customDirection;

    void OnEnable() override;
    void Activate();
    engine::Vector2 GetDirection();

    // The normalised direction (zero when at most 1e-5 long) deviated by the angle:
    // (n.x + t n.y, n.y + t n.x) with t = tan(angle); not normalised again.
    static engine::Vector2 Deviate(const engine::Vector2& direction, float angleDegrees);
    // direction x mass x speed as one impulse, at the point (world) unless it is the zero vector;
    // nothing without a target.
    static void AddImpulse(engine::Rigidbody2D* target, const engine::Vector2& direction,
                           const engine::Vector2& point, float speed);
    // The body of the current character's Body part, or nullptr while there is none.
    static engine::Rigidbody2D* CharacterBody();
    // A uniform point inside the unit circle.
    static engine::Vector2 InsideUnitCircle();

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Controls::Physics
