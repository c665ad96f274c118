/*
 * Runs the part lookup, children included, and discards its result; neither the events nor
 * ToxicityPerParticle is read here.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesTobbleToxicitySetting.h"

namespace Game::Weapons::Particles {

void WeaponParticlesTobbleToxicitySetting::TryToApplySetting(
    engine::GameObject& other, const std::vector<engine::ParticleCollisionEvent>& /*collisionEvents*/) {
    (void)FindPart(other, true);
}

}  // namespace Game::Weapons::Particles
