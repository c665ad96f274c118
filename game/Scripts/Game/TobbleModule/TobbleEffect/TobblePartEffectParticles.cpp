/*
 * Adds particles to a part in proportion to a force and sheds some on each shake, with a second
 * system emitting a burst for the loss.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectParticles.h"

#include <algorithm>

namespace Game::TobbleModule::TobbleEffect {

void TobblePartEffectParticles::AddParticles(float force) {
    engine::ParticleSystem* system = tobblePartParticleSystem.Get();
    if (system == nullptr) {
        return;
    }
    // Fractions are cut off: 10 per effect at force 0.57 asks for 5. With 98 live and a maximum of
    // 100 that becomes 2; at or above the maximum nothing is emitted.
    int count = static_cast<int>(static_cast<float>(particlesPerEffect) * force);
    const int live = system->ParticleCount();
    const int maximum = system->Main().maxParticles;
    if (live + count > maximum) {
        count = maximum - live;
    }
    if (count > 0) {
        system->Emit(count);
    }
}

void TobblePartEffectParticles::OnShake() {
    engine::ParticleSystem* system = tobblePartParticleSystem.Get();
    if (system == nullptr || system->ParticleCount() == 0) {
        return;
    }
    RemoveParticles();
    if (engine::ParticleSystem* removed = onParticleRemoveParticleSystem.Get()) {
        removed->Emit(removeParticlesPerShake);
    }
}

void TobblePartEffectParticles::RemoveParticles() {
    engine::ParticleSystem* system = tobblePartParticleSystem.Get();
    if (system == nullptr) {
        return;
    }
    _particles.assign(static_cast<std::size_t>(system->ParticleCount()), engine::Particle{});
    const int count = system->GetParticles(_particles);
    // Bounded by what was read: 3 particles and 5 per shake sheds 3.
    const int shed = std::min(removeParticlesPerShake, count);
    for (int i = 0; i < shed; ++i) {
        // A negative remaining lifetime marks the particle as expired, which takes effect once the
        // array is written back.
        _particles[static_cast<std::size_t>(i)].remainingLifetime = -1.0f;
    }
    system->SetParticles(_particles, count);
}

}  // namespace Game::TobbleModule::TobbleEffect
