#pragma once

#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::Controls::Physics {

// A slow object that lands on one of the mask's layers bounces off with a small fixed upward speed
// instead of coming to rest: below `minSpeedValue` its velocity becomes (x, `speedAfterNormalization`).
class WeaponRigidBodyBounceNormalizer final : public engine::ComponentT<WeaponRigidBodyBounceNormalizer>,
                                              public engine::IContactListener2D {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    float minSpeedValue = 3.0f;
    float speedAfterNormalization = 0.3f;
    engine::LayerMask Mask;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The rule for a touch of something on the layer.
    void Touched(int layer);

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Controls::Physics
