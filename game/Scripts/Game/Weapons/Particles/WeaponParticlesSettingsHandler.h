#pragma once

#include <vector>

#include "engine/render/ParticleCollision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::Particles {

// Receives every collision of its particle system's particles and hands the hit object, with its
// collision events, to each setting in order.
class WeaponParticlesSettingsHandler final : public engine::ComponentT<WeaponParticlesSettingsHandler>,
                                             public engine::IParticleCollisionHandler {
public:
    std::vector<engine::Ref<WeaponParticlesSetting>> Settings;

    void Awake() override;
    void OnParticleCollision(engine::GameObject& other) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::ParticleSystem> particleSys;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

}  // namespace Game::Weapons::Particles
