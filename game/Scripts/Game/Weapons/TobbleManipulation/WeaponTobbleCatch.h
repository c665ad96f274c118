#pragma once

#include <limits>
#include <memory>

#include "engine/base/Event.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/NotCopied.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/PhysDragJoint.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::TobbleManipulation {

// Holds the body of a collider it is given on a drag joint at its own position, which the joint's
// target follows on the Updater's frame pass. Destroying it drops the joint.
class WeaponTobbleCatch : public engine::ComponentT<WeaponTobbleCatch>,
                          public Common::UpdaterSystem::IUpdatable {
public:
    WeaponTobbleCatch() = default;
    // Settings are copied; the joint and the listeners are not.
    WeaponTobbleCatch(const WeaponTobbleCatch& other)
        : ComponentT(other),
          Damping(other.Damping),
          Frequency(other.Frequency),
          BreakForce(other.BreakForce) {}

    float Damping = 1.0f;
    float Frequency = 30.0f;
    float BreakForce = std::numeric_limits<float>::infinity();
    engine::Event<> CatchEvent;
    engine::Event<> RelieveEvent;

    bool IsCatched() const { return isCatched; }
    PhysDragJoint* Joint() const { return joint->get(); }

    void CatchTobble(engine::Collider2D* target);
    void RelieveTobble();
    void DestroyJoint();
    void CustomUpdate(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool JointExists() const;

    engine::NotCopied<std::unique_ptr<PhysDragJoint>> joint;
    bool isCatched = false;
};

// Freezes the first body that enters its trigger: a character part is held, any body gets a fixed
// joint to the world, and `Action` is raised; later bodies are ignored until `Unhold`.
class WeaponRigidBodyHold : public engine::ComponentT<WeaponRigidBodyHold>,
                            public engine::IContactListener2D {
public:
    WeaponRigidBodyHold() = default;
    // A copy starts without listeners and holds nothing.
    WeaponRigidBodyHold(const WeaponRigidBodyHold& other) : ComponentT(other) {}

    engine::Event<> Action;

    engine::FixedJoint2D* HoldJoint() const { return holdJoint.Get(); }
    // The held part of the current character, while it is there.
    TobbleModule::Parts::TobbleSkeletonPart* HoldPart() const;

    void Unhold();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Awake() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::FixedJoint2D> holdJoint;
    // The held part's scene data: the part itself belongs to the character and may go first.
    engine::Ref<TobbleModule::Components::TobbleSkeletonPartDataComponent> holdPart;
};

// Forbids finger dragging of the character while it is enabled.
class WeaponTobbleDragDisabler : public engine::ComponentT<WeaponTobbleDragDisabler> {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Weapons::TobbleManipulation
