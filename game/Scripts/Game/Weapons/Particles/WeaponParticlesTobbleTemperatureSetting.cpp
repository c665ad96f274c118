/*
 * Turns particle hits into temperature changes on a handler that is fetched from the services at
 * each use. Waking sets the handler's targets once; each later report on a character part computes
 * one change from its event count and passes it on or drops it.
 */
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesTobbleTemperatureSetting.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"

namespace Game::Weapons::Particles {

namespace {

std::shared_ptr<TobbleModule::ITobbleTemperatureHandler> Handler() {
    return Modules::General::Services::GetService<TobbleModule::ITobbleTemperatureHandler>();
}

}  // namespace

void WeaponParticlesTobbleTemperatureSetting::Awake() {
    if (const auto handler = Handler()) {
        handler->SetTargetHotTemperature(UseMaxTemperature ? MaxTemperature : 1.0f);
        handler->SetTargetColdTemperature(UseMinTemperature ? MinTemperature : -1.0f);
    }
}

void WeaponParticlesTobbleTemperatureSetting::TryToApplySetting(
    engine::GameObject& other, const std::vector<engine::ParticleCollisionEvent>& collisionEvents) {
    const auto handler = Handler();
    TobbleModule::Parts::TobbleSkeletonPart* part = handler != nullptr ? FindPart(other, true) : nullptr;
    if (part == nullptr) {
        return;
    }
    const float delta = TemperaturePerParticle * static_cast<float>(collisionEvents.size());
    const float result = handler->currentTemperature() + delta;
    // The change is dropped whole, not clamped: at 1.8 with five events of 0.1 the result 2.3
    // exceeds a maximum of 2, so nothing is added, not even the 0.2 that would fit.
    if ((!UseMaxTemperature || MaxTemperature >= result) &&
        (!UseMinTemperature || result >= MinTemperature)) {
        handler->AddTeperature(delta, part);
    }
}

}  // namespace Game::Weapons::Particles
