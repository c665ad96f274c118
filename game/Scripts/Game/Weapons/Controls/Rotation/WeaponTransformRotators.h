#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Game::Weapons::Controls::Rotation {

// Keeps its object turned along its body's velocity. Stepped by the Updater's frame pass.
class WeaponTransformRotatorToMoveDirection final
    : public engine::ComponentT<WeaponTransformRotatorToMoveDirection>,
      public Common::UpdaterSystem::IUpdatable {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(rigidbody);
    }

    engine::Ref<engine::Rigidbody2D> rigidbody;
};

// Turns its object's right axis towards AimTransform (the character's Body part when empty at
// creation) at about RotationSpeed degrees a second, never past it. Stepped by the Updater's frame
// pass.
class WeaponTransformRotatorToObject final : public engine::ComponentT<WeaponTransformRotatorToObject>,
                                             public Common::UpdaterSystem::IUpdatable {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(AimTransform);
    }

    engine::Ref<engine::Transform> AimTransform;
    float RotationSpeed = 10.0f;
};

// Points its object's up axis at target (the character's Body part when empty at creation). Stepped
// by the Updater's frame pass.
class WeaponTransformLookAtTarget final : public engine::ComponentT<WeaponTransformLookAtTarget>,
                                          public Common::UpdaterSystem::IUpdatable {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(target);
    }

    engine::Ref<engine::Transform> target;
};

}  // namespace Game::Weapons::Controls::Rotation
