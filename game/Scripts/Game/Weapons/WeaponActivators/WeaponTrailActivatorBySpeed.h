#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"

namespace Game::Weapons::WeaponActivators {

// A trail that emits while its point moves at least SpeedRange.x units a second and whose length grows
// with speed up to MaxLifeTime at SpeedRange.y. Stepped by the Updater's physics-step pass.
class WeaponTrailActivatorBySpeed final : public engine::ComponentT<WeaponTrailActivatorBySpeed>,
                                          public Common::UpdaterSystem::IFixedUpdatable {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

    void Activate() { isActive = true; }
    void Deactivate();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(Trail, SpeedPoint);
    }

    engine::Ref<engine::TrailRenderer> Trail;
    engine::Ref<engine::Transform> SpeedPoint;
    engine::Vector2 SpeedRange;
    float MaxLifeTime = 0.1f;

private:
    engine::Vector3 prevPosition;
    bool isActive = true;
};

}  // namespace Game::Weapons::WeaponActivators
