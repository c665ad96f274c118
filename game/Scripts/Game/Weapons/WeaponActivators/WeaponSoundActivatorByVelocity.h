#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"

namespace Game::Weapons::WeaponActivators {

// Sets its source's volume from its body's speed: 0 at velocityRange.x, MaxSoundVolume from
// velocityRange.y. It neither starts nor stops the source. Stepped by the Updater's physics-step
// pass; switches itself off on its first frame without a source.
class WeaponSoundActivatorByVelocity final : public engine::ComponentT<WeaponSoundActivatorByVelocity>,
                                             public Common::UpdaterSystem::IFixedUpdatable {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(Audio, rigidbody);
    }

    engine::Ref<engine::AudioSource> Audio;
    float MaxSoundVolume = 0.1f;
    bool useAngularVelocity = false;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Vector2 velocityRange{20.0f, 200.0f};
    bool canPlaySound = false;
};

}  // namespace Game::Weapons::WeaponActivators
