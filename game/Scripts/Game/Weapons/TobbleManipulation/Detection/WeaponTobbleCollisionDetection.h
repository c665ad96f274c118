#pragma once

#include "engine/physics2d/Collision2D.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleContactDetection.h"
#include "game/Scripts/Utils/Common/Utils/SceneEvents.h"

namespace Game::Weapons::TobbleManipulation {

// The character detector on solid collisions: the enter event carries the collision's first contact
// point, the exit event the collider that left.
class WeaponTobbleCollisionDetection final
    : public engine::ComponentT<WeaponTobbleCollisionDetection, WeaponTobbleContactDetection> {
public:
    ContactPointEvent CollisionEnteredEvent;
    ColliderEvent CollisionExitedEvent;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::TobbleManipulation
