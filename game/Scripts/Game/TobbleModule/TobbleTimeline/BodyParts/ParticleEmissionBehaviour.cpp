/*
 * Turns on the emission of the bound particle system at the first processed frame of a clip and
 * turns it off when the clip pauses. ProcessFrame stores the system it resolved, because the pause
 * callback receives no bound object.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ParticleEmissionBehaviour.h"

#include "engine/scene/GameObject.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

namespace {

engine::ParticleSystem* ParticleSystemOf(engine::Object* bound) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(bound)) {
        return system;
    }
    if (auto* object = dynamic_cast<engine::GameObject*>(bound)) {
        return object->GetComponent<engine::ParticleSystem>();
    }
    return nullptr;
}

}  // namespace

void ParticleEmissionBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&,
                                             engine::Object* playerData) {
    _particle = ParticleSystemOf(playerData);
    if (_particle == nullptr) {
        return;
    }
    // Once per play, so later frames do not override an emission switch made elsewhere.
    if (_firstUpdate) {
        _particle->Emission().enabled = true;
        _firstUpdate = false;
    }
}

void ParticleEmissionBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    if (engine::ParticleSystem* system = _particle.Get()) {
        system->Emission().enabled = false;
    }
    // Re-arms the switch, or a replay would stay without emission.
    _firstUpdate = true;
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
