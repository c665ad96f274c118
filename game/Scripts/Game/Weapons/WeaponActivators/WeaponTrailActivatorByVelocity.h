#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"

namespace Game::Weapons::WeaponActivators {

// How far a speed lies into a range: (speed - min) / (max - min) clamped to 0..1, 0 for equal ends.
float VelocityRangeFraction(float speed, const engine::Vector2& range);

// A trail that emits while its body moves (or turns) at least velocityRange.x and whose time grows to
// MaxLifeTime at velocityRange.y. Stepped by the Updater's physics-step pass; switches itself off on
// its first frame without a trail or while not active.
class WeaponTrailActivatorByVelocity final : public engine::ComponentT<WeaponTrailActivatorByVelocity>,
                                             public Common::UpdaterSystem::IFixedUpdatable {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

    void Activate();
    void Deactivate();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(Trail, rigidbody);
    }

    engine::Ref<engine::TrailRenderer> Trail;
    float MaxLifeTime = 0.1f;
    // Linear speed when set, else the absolute angular speed (degrees a second).
    bool useVelocity = false;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Vector2 velocityRange{20.0f, 200.0f};
    bool isActive = true;
    bool canShowTrail = true;

private:
    void Recompute() { canShowTrail = Trail && isActive; }
};

}  // namespace Game::Weapons::WeaponActivators
