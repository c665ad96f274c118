#pragma once

#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Arenas/ArenaTypes.h"

namespace Game::Weapons::WeaponActivators {

// Starts an arena music when enabled; the arena service keeps it across a switch to a weapon whose
// root carries an activator of the same type and key, and stops it otherwise.
class ArenaMusicActivator final : public engine::ComponentT<ArenaMusicActivator> {
public:
    ArenaMusicActivator() = default;
    ArenaMusicActivator(const ArenaMusicActivator& other)
        : engine::ComponentT<ArenaMusicActivator>(other),
          musicType(other.musicType),
          musicKey(other.musicKey) {}

    void OnEnable() override;
    Arenas::ArenaMusicType MusicType() const noexcept { return musicType; }
    const std::string& MusicKey() const noexcept { return musicKey; }

    Arenas::ArenaMusicType musicType = Arenas::ArenaMusicType::None;
    std::string musicKey;
};

// Starts an arena-wide effect when enabled; kept across a switch as the music is, by type and object.
class ArenaParticlesActivator final : public engine::ComponentT<ArenaParticlesActivator> {
public:
    ArenaParticlesActivator() = default;
    ArenaParticlesActivator(const ArenaParticlesActivator& other)
        : engine::ComponentT<ArenaParticlesActivator>(other),
          effectType(other.effectType),
          arenaParticlesObject(other.arenaParticlesObject) {}

    void OnEnable() override;
    Arenas::ArenaParticleEffectType EffectType() const noexcept { return effectType; }
    const engine::GameObject* ArenaParticlesObject() const { return arenaParticlesObject.Get().get(); }

    Arenas::ArenaParticleEffectType effectType = Arenas::ArenaParticleEffectType::None;
    engine::AssetRef<engine::GameObject> arenaParticlesObject;
};

// One emitter of an arena sound loop between its enabling and its disabling, never two.
class ArenaSoundActivator final : public engine::ComponentT<ArenaSoundActivator> {
public:
    ArenaSoundActivator() = default;
    ArenaSoundActivator(const ArenaSoundActivator& other)
        : engine::ComponentT<ArenaSoundActivator>(other), soundType(other.soundType) {}

    void OnEnable() override { RegisterSoundEmitter(); }
    void OnDisable() override { UnregisterSoundEmitter(); }
    void OnDestroy() override { UnregisterSoundEmitter(); }

    void RegisterSoundEmitter();
    void UnregisterSoundEmitter();

    Arenas::ArenaSoundType soundType = Arenas::ArenaSoundType::None;
    bool isRegistered = false;
};

}  // namespace Game::Weapons::WeaponActivators
