#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine
namespace Game::TobbleModule {
class Tobble;
}
namespace Game::TobbleModule::Configs {
class TobbleRespawnsConfig;
}

namespace Game::TobbleModule {

// The effects shown on the character when it appears: particles moved to a part and a clip, one
// list for a respawn and one for a reset. The particle instances are made once, at the scene's top
// level, by ApplyConfig and reused by every Visualize.
class TobbleAwakeVisualizer {
public:
    struct TobblePartAwakeEffectPair {
        engine::Ref<engine::ParticleSystem> tobblePartEffect;
        TobbleBodyPartsEnum tobblePart = TobbleBodyPartsEnum::Body;
        std::shared_ptr<engine::AudioClip> respawnClip;
    };
    using Effects = std::optional<std::vector<TobblePartAwakeEffectPair>>;

    // Builds both lists; nothing for a missing configuration. An entry is
    // {"tobblePartEffect": template path, "tobblePart": part number, "respawnClip": clip path}.
    void ApplyConfig(const Configs::TobbleRespawnsConfig* config);
    // Plays the respawn effects when isRespawn, else the reset effects; a given character places
    // each effect at its part.
    void Visualize(bool isRespawn, Tobble* character);

    const Effects& ResetEffects() const { return resetEffects; }
    const Effects& RespawnEffects() const { return respawnEffects; }

private:
    Effects resetEffects;
    Effects respawnEffects;
};

}  // namespace Game::TobbleModule
