#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Game::Weapons::Controls::Physics {

// Gives a body back the velocity it had at the end of the last frame, after a bounce (bound to
// collision events): at once and once more on the next frame when `delay` is 0 or less, else after
// `delay` seconds of game time. A new call replaces a pending restore; disabling cancels it.
class WeaponRigidBodyVelocityKeep final : public engine::ComponentT<WeaponRigidBodyVelocityKeep> {
public:
    int delay = 0;
    // The own body when empty.
    engine::Ref<engine::Rigidbody2D> rigidbody2D;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void KeepRigidbodyVelocity();

    engine::Vector2 PrevVelocity() const { return prevVelocity; }

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Restore();
    void Cancel();

    engine::Vector2 prevVelocity;
    Basement::ZuvekFramework::Futures::IFuturePtr restore;
};

}  // namespace Game::Weapons::Controls::Physics
