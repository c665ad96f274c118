/*
 * Forwards the enabling of arena activators to the arenas service, and makes no call when the hub
 * has none to give. Music and particles are only started here, while the sound activator pairs
 * each registration with one removal through isRegistered.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/ArenaActivators.h"

#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::WeaponActivators {

using GameServices::GameServicesHub;

void ArenaMusicActivator::OnEnable() {
    if (auto arenas = GameServicesHub::ArenasService()) {
        arenas->StartArenaMusic(Arenas::ArenaMusic(musicType, musicKey));
    }
}

void ArenaParticlesActivator::OnEnable() {
    if (auto arenas = GameServicesHub::ArenasService()) {
        arenas->StartArenaFX(Arenas::ArenaParticleEffect(effectType, ArenaParticlesObject()));
    }
}

void ArenaSoundActivator::RegisterSoundEmitter() {
    if (isRegistered) {
        return;
    }
    isRegistered = true;
    if (auto arenas = GameServicesHub::ArenasService()) {
        arenas->RegisterSoundEmitter(soundType);
    }
}

void ArenaSoundActivator::UnregisterSoundEmitter() {
    // Disabling and destroying both lead here, so the flag makes the second call do nothing and
    // the service's emitter is removed once.
    if (!isRegistered) {
        return;
    }
    isRegistered = false;
    if (auto arenas = GameServicesHub::ArenasService()) {
        arenas->UnregisterSoundEmitter(soundType);
    }
}

}  // namespace Game::Weapons::WeaponActivators
