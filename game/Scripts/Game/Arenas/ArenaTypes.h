#pragma once

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Arenas {

enum class ArenaMusicType { None = 0, WinterParty = 1 };
enum class ArenaParticleEffectType { None = 0, WinterParty = 1 };
enum class ArenaSoundType { None = 0, Fire = 1, PetroleumStream = 2 };

const char* ToString(ArenaSoundType type);

// A music loop of the arena, played by its sound name.
struct ArenaMusic {
    ArenaMusicType MusicType = ArenaMusicType::None;
    std::string MusicKey;

    ArenaMusic() = default;
    ArenaMusic(ArenaMusicType type, std::string key) : MusicType(type), MusicKey(std::move(key)) {}
};

// An arena-wide particle effect: its template and, while it runs, its instance.
struct ArenaParticleEffect {
    ArenaParticleEffectType EffectType = ArenaParticleEffectType::None;
    const engine::GameObject* ArenaEffectObjectTemplate = nullptr;
    engine::Ref<engine::GameObject> ActiveArenaEffectObject;

    ArenaParticleEffect() = default;
    ArenaParticleEffect(ArenaParticleEffectType type, const engine::GameObject* effectTemplate)
        : EffectType(type), ArenaEffectObjectTemplate(effectTemplate) {}
};

}  // namespace Game::Arenas
