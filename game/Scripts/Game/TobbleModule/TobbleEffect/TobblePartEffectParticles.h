#pragma once

#include <vector>

#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::TobbleModule::TobbleEffect {

// Particles stuck on one part (snow, slime): added by force, shed a few at a time when the part shakes.
class TobblePartEffectParticles : public engine::ComponentT<TobblePartEffectParticles> {
public:
    engine::Ref<engine::ParticleSystem> tobblePartParticleSystem;
    engine::Ref<engine::ParticleSystem> onParticleRemoveParticleSystem;
    int particlesPerEffect = 10;
    int removeParticlesPerShake = 1;

    // trunc(particlesPerEffect x force) more, never past the system's maximum.
    void AddParticles(float force);
    void OnShake();
    void RemoveParticles();

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(tobblePartParticleSystem);
        refs(onParticleRemoveParticleSystem);
    }

private:
    std::vector<engine::Particle> _particles;
};

}  // namespace Game::TobbleModule::TobbleEffect
