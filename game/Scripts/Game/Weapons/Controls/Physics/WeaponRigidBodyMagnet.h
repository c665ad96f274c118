#pragma once

#include <vector>

#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/PinnedItem.h"

namespace Game::Weapons::Controls::Physics {

// Pulls bodies that enter its trigger (on the mask's layers) to its point with a target joint each,
// over `magnetToPointDuration` seconds, and holds them there while magnetising. Leaving the trigger
// forgets a body (its joint stays); StopMagnetItems removes every joint. The pull steps on the
// Updater's fixed pass while the component is enabled.
class WeaponRigidBodyMagnet final : public engine::ComponentT<WeaponRigidBodyMagnet>,
                                    public engine::IContactListener2D,
                                    public ::Common::UpdaterSystem::IFixedUpdatable {
public:
    float magnetToPointDuration = 0.0f;
    engine::Ref<engine::Transform> magnetPoint;
    engine::LayerMask collisionMask;
    float acceleration = 30000.0f;
    float frequency = 30.0f;
    float damping = 1.0f;
    bool canMagnet = false;

    WeaponRigidBodyMagnet() = default;
    // Settings only: a copy holds no bodies.
    WeaponRigidBodyMagnet(const WeaponRigidBodyMagnet& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

    void StartMagnetItems() { canMagnet = true; }
    void StopMagnetItems();

    const std::vector<PinnedItem>& PinnedItems() const { return pinnedItems; }

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<PinnedItem> pinnedItems;
};

}  // namespace Game::Weapons::Controls::Physics
