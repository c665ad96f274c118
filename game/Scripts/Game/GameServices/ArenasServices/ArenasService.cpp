/*
 * Builds the chosen arena and keeps at most one effect, one music loop and one ambient loop per
 * sound type going. SetupArena replaces the standing arena and clears effect and music, while the
 * start and stop methods compare against the stored current records to decide whether anything has
 * to change. A weapon switch stops whatever the next weapon would not start again. The arena
 * records must be set, by InitializeService or SetArenasDataContainer, before SetupArena or the
 * ambient sound methods are used.
 */
#include "game/Scripts/Game/GameServices/ArenasServices/ArenasService.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Camera/CameraShake.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ArenaActivators.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::ArenasServices {

namespace {

// Upper bound of a particle's life, used to time the removal of an effect. In the curve modes the
// multiplier serves as the bound, which holds while the curve itself stays at or below 1. The
// other modes use the larger constant.
float LongestLifetime(const engine::MinMaxCurve& curve) {
    return curve.mode == engine::ParticleSystemCurveMode::Curve ||
                   curve.mode == engine::ParticleSystemCurveMode::TwoCurves
               ? curve.curveMultiplier
               : curve.constantMax;
}

}  // namespace

ArenasService::~ArenasService() {
    // The switcher is looked up again rather than kept, so one that is already gone needs no
    // removal.
    if (listensToSwitcher) {
        if (auto switcher = GameServicesHub::WeaponSwitcher()) {
            switcher->OnWeaponSwitch().Remove(this, &ArenasService::OnWeaponSwitch);
        }
    }
}

void ArenasService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    if (auto configs = GameServicesHub::ConfigsService()) {
        arenasDataContainer = configs->ArenasDataContainer();
    }
    // The flag keeps a second initialization from adding the handler twice.
    if (auto switcher = GameServicesHub::WeaponSwitcher(); switcher != nullptr && !listensToSwitcher) {
        switcher->OnWeaponSwitch().Add(this, &ArenasService::OnWeaponSwitch);
        listensToSwitcher = true;
    }
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

// Null when there is no sound manager or mixer. Callers then skip the sound but still update their
// records and counts.
Common::Sound::MixerController* ArenasService::Sfx() {
    auto sounds = GameServicesHub::SoundManager();
    return sounds != nullptr ? sounds->SfxMixerController() : nullptr;
}

void ArenasService::SetupArena(int id) {
    if (arenasDataContainer == nullptr) {
        throw engine::InvalidOperationException("ArenasService: no ArenasDataContainer");
    }
    const auto& arenas = arenasDataContainer->Arenas();
    // Both checks run before any field changes, so a throw leaves the old arena standing. With
    // three arenas, ids 0 to 2 pass and 3 throws.
    if (id < 0 || static_cast<std::size_t>(id) >= arenas.size()) {
        throw engine::ArgumentOutOfRangeException("index");
    }
    currentArenaId = id;
    config = arenas[static_cast<std::size_t>(id)].Get();
    // A second arena must not stand over the first.
    if (currentArena) {
        engine::Object::Destroy(&currentArena->GetGameObject());
        currentArena = nullptr;
    }
    // Stays null when the "Game" scene data or its environment root is missing, and the arena is
    // then instantiated with a null parent.
    engine::Transform* root = nullptr;
    if (auto scenes = GameServicesHub::SceneService()) {
        if (auto data = scenes->GetSceneData("Game"); data && data->environmentRoot) {
            root = &data->environmentRoot->GetTransform();
        }
    }
    const auto arenaTemplate = config != nullptr ? config->Template().Get() : nullptr;
    if (arenaTemplate != nullptr) {
        engine::GameObject* made = engine::Object::Instantiate(arenaTemplate.get(), root);
        currentArena = made->GetComponent<Arenas::Arena>();
        if (currentArena) {
            currentArena->Initialize();
        }
    } else {
        engine::Log::Error("[ArenasService] arena " + std::to_string(id) + " has no template");
    }
    // A running effect or music would keep going with nothing left to stop it.
    StopArenaFX();
    StopArenaMusic();
    // StopArenaFX clears only the type and the running object, so a fresh record is needed to drop
    // the old template as well.
    currentParticleEffect = Arenas::ArenaParticleEffect();
    currentArenaMusic = Arenas::ArenaMusic();
    // Raised last, so listeners already see the new id and arena. It is raised even when the
    // template was missing, and CurrentArena is then null.
    onArenaSetted.Invoke();
}

void ArenasService::StartArenaFX(const Arenas::ArenaParticleEffect& effect) {
    // Only the type is compared. An effect of the same type with another object is ignored until
    // the running one is stopped, which OnWeaponSwitch takes care of.
    if (effect.EffectType == currentParticleEffect.EffectType) {
        return;
    }
    StopArenaFX();  // the one running would be forgotten while it plays on
    // The instance is noted in a copy, so the caller's record stays unchanged. Without a template
    // the type is still stored as the current one.
    Arenas::ArenaParticleEffect started = effect;
    if (effect.ArenaEffectObjectTemplate != nullptr) {
        const engine::Vector3 at = config != nullptr ? config->ParticleEffectPosition() : engine::Vector3();
        started.ActiveArenaEffectObject =
            engine::Object::Instantiate(effect.ArenaEffectObjectTemplate, at, engine::Quaternion::Identity());
    }
    currentParticleEffect = started;
}

void ArenasService::StopArenaFX() {
    if (currentParticleEffect.ActiveArenaEffectObject) {
        engine::GameObject* instance = currentParticleEffect.ActiveArenaEffectObject.Get();
        float longest = 0.0f;
        for (engine::ParticleSystem* system :
             instance->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Stopping ends the emission but lets living particles finish, so the object must
            // outlast the slowest system. Systems with duration 2 and life 1.5, and duration 1 and
            // life 4, give 3.5 and 5, and the object is destroyed after 5 seconds. Inactive
            // children are included.
            system->Stop();
            longest =
                std::max(longest, system->Main().duration + LongestLifetime(system->Main().startLifetime));
        }
        engine::Object::Destroy(instance, longest);
        // Forgotten at once although the object lives on for a while, so a second stop does not
        // touch it and a new effect can start.
        currentParticleEffect.ActiveArenaEffectObject = nullptr;
    }
    // Reset even when no object was running, or StartArenaFX would refuse the same type next time.
    currentParticleEffect.EffectType = Arenas::ArenaParticleEffectType::None;
}

void ArenasService::StartArenaMusic(const Arenas::ArenaMusic& music) {
    if (music.MusicType == currentArenaMusic.MusicType) {
        return;
    }
    StopArenaMusic();
    if (auto* sfx = Sfx()) {
        sfx->PlayLoopSound2D(music.MusicKey, 1.0f, true);
    }
    // Stored even when no mixer was found, so the same type is not tried again until the music is
    // stopped.
    currentArenaMusic = music;
}

void ArenasService::StopArenaMusic() {
    // An empty key means there is no loop to stop.
    if (currentArenaMusic.MusicKey.empty()) {
        return;
    }
    if (auto* sfx = Sfx()) {
        sfx->StopSound(currentArenaMusic.MusicKey, true);
    }
    currentArenaMusic = Arenas::ArenaMusic();
}

// The record stays as it is, so the music still counts as current: UnMuteArenaMusic finds its key,
// and StartArenaMusic with the same type does not start it over.
void ArenasService::MuteArenaMusic() {
    if (!currentArenaMusic.MusicKey.empty()) {
        if (auto* sfx = Sfx()) {
            sfx->SetSoundMuteStatus(currentArenaMusic.MusicKey, true);
        }
    }
}

void ArenasService::UnMuteArenaMusic() {
    if (!currentArenaMusic.MusicKey.empty()) {
        if (auto* sfx = Sfx()) {
            sfx->SetSoundMuteStatus(currentArenaMusic.MusicKey, false);
        }
    }
}

int ArenasService::EmitterCount(Arenas::ArenaSoundType type) const {
    auto found = arenaSoundEmitters.find(type);
    return found != arenaSoundEmitters.end() ? found->second : 0;
}

// Counts emitters per type so that many of them share one loop. Three registrations give 1, 2 and
// 3 but start one sound, and three removals give 2, 1 and 0 and stop it at the last.
void ArenasService::RegisterSoundEmitter(Arenas::ArenaSoundType type) {
    auto found = arenaSoundEmitters.find(type);
    if (found != arenaSoundEmitters.end()) {
        ++found->second;
        return;
    }
    // Looked up before the map changes, so an exception from the lookup leaves the type
    // unregistered.
    const std::string key = arenasDataContainer->FindArenaSoundKey(type);
    arenaSoundEmitters[type] = 1;
    if (auto* sfx = Sfx()) {
        sfx->PlayLoopSound2D(key, 1.0f, true);
    }
}

void ArenasService::UnregisterSoundEmitter(Arenas::ArenaSoundType type) {
    auto found = arenaSoundEmitters.find(type);
    // A removal without a matching registration is ignored, so a count cannot drop below zero.
    if (found == arenaSoundEmitters.end()) {
        return;
    }
    found->second -= 1;
    if (found->second <= 0) {
        // The entry goes at zero, so the next registration starts the loop again. The iterator is
        // invalid from here on, which is why the key is found through the parameter.
        arenaSoundEmitters.erase(found);
        if (auto* sfx = Sfx()) {
            sfx->StopSound(arenasDataContainer->FindArenaSoundKey(type), true);
        }
    }
}

// Covers the ambient loops registered at this moment. The arena music has its own mute methods.
void ArenasService::MuteAllArenaSounds() {
    if (auto* sfx = Sfx()) {
        for (const auto& [type, count] : arenaSoundEmitters) {
            sfx->SetSoundMuteStatus(arenasDataContainer->FindArenaSoundKey(type), true);
        }
    }
}

void ArenasService::FadeBackground(float start, float end, float seconds) {
    if (Arenas::Arena* arena = currentArena.Get()) {
        arena->FadeDarkBackgroundArena(start, end, seconds);
    }
}

void ArenasService::UnMuteAllArenaSounds() {
    if (auto* sfx = Sfx()) {
        for (const auto& [type, count] : arenaSoundEmitters) {
            sfx->SetSoundMuteStatus(arenasDataContainer->FindArenaSoundKey(type), false);
        }
    }
}

void ArenasService::OnWeaponSwitch(engine::GameObject*, const engine::GameObject* weaponTemplate) {
    // The next weapon keeps what its root would start again: the same effect (type and object) or
    // the same music (type and key). Without a next weapon both stop.
    using Weapons::WeaponActivators::ArenaMusicActivator;
    using Weapons::WeaponActivators::ArenaParticlesActivator;
    // Read from the template because the new weapon does not exist yet when the switch is
    // announced.
    const auto* effect =
        weaponTemplate != nullptr ? weaponTemplate->GetComponent<ArenaParticlesActivator>() : nullptr;
    // The object is compared as well as the type, because StartArenaFX looks at the type alone:
    // left running, an effect of equal type would block the next weapon's different one.
    if (effect == nullptr || effect->EffectType() != currentParticleEffect.EffectType ||
        effect->ArenaParticlesObject() != currentParticleEffect.ArenaEffectObjectTemplate) {
        StopArenaFX();
    }
    const auto* music =
        weaponTemplate != nullptr ? weaponTemplate->GetComponent<ArenaMusicActivator>() : nullptr;
    // The key matters for the same reason, as StartArenaMusic skips any music of the current type.
    if (music == nullptr || music->MusicType() != currentArenaMusic.MusicType ||
        music->MusicKey() != currentArenaMusic.MusicKey) {
        StopArenaMusic();
    }
}

// Each call makes a new shake that belongs to the caller, and the service keeps no reference to
// it.
std::shared_ptr<::Common::Camera::ICameraShake> ArenasService::CreateCameraShake() {
    return std::make_shared<::Common::Camera::CameraShake>();
}

}  // namespace Game::GameServices::ArenasServices
