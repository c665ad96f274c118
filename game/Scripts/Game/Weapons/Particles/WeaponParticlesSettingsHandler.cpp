/*
 * Passes each collision report on to the settings in list order; they all read the same event
 * list, filled once per report.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSettingsHandler.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Particles {

void WeaponParticlesSettingsHandler::Awake() {
    particleSys = GetComponent<engine::ParticleSystem>();
}

void WeaponParticlesSettingsHandler::OnParticleCollision(engine::GameObject& other) {
    // The list is a reused member, so it is emptied first: without a particle system the settings
    // get no events, not those of the last report.
    collisionEvents.clear();
    if (engine::ParticleSystem* particles = particleSys.Get()) {
        particles->GetCollisionEvents(other, collisionEvents);
    }
    for (const auto& setting : Settings) {
        WeaponParticlesSetting* applied = setting.Get();
        if (applied != nullptr && applied->IsActiveAndEnabled()) {
            applied->TryToApplySetting(other, collisionEvents);
        }
    }
}

void WeaponParticlesSettingsHandler::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(Settings);
    refs(particleSys);
}

}  // namespace Game::Weapons::Particles
