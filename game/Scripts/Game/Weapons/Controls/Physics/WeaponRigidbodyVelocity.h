#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/VelocityDirectionType.h"

namespace Game::Weapons::Controls::Physics {

// Sets a body's velocity once, when the object is enabled or when Activate is called: `speed` along
// the chosen direction (normalised; zero when at most 1e-5 long, or towards the character while there
// is none or it is knocked out). The own transform is turned to the direction transform's right axis.
class WeaponRigidbodyVelocity final : public engine::ComponentT<WeaponRigidbodyVelocity> {
public:
    bool playOnEnable = true;
    float speed = 0.0f;
    // The own transform when empty.
    engine::Ref<engine::Transform> directionTransform;
    // From the own object or its parents when empty.
    engine::Ref<engine::Rigidbody2D> targetRigidBody;
    VelocityDirectionType directionType = VelocityDirectionType::DirectionTransformRight;
    bool inverseDirection = false;

    void OnEnable() override;
    void Activate();
    engine::Vector2 GetDirection();

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Controls::Physics
