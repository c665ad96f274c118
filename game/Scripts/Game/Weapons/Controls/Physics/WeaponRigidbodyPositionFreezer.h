#pragma once

#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::Controls::Physics {

// Freezes its object's body by constraint flags: at start when `freezeOnStart`, and through the
// content-bound operations.
class WeaponRigidbodyPositionFreezer final : public engine::ComponentT<WeaponRigidbodyPositionFreezer> {
public:
    engine::RigidbodyConstraints2D freezeType = engine::RigidbodyConstraints2D::None;
    bool freezeOnStart = false;

    void Start() override;
    void FreezePosition();
    void FreezeAll();
    void UnFreezeAll();

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Apply(engine::RigidbodyConstraints2D constraints);

    engine::Ref<engine::Rigidbody2D> customRigidbody2D;
};

}  // namespace Game::Weapons::Controls::Physics
