#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/TobbleBloodType.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace Game::TobbleModule {

class Tobble;
namespace Configs {
class TobbleBloodConfig;
}
namespace Parts {
class TobbleSkeletonPart;
}

// The character's blood emitter: bursts at a hit part with a splash, and a stump's own gush. Every
// burst lives under one "BloodRoot" object and is destroyed once its particles are gone. Nothing is
// emitted while the player's blood switch refuses "TobbleBlood".
class TobbleBloodParticles : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    static constexpr const char* BloodRootName = "BloodRoot";

    TobbleBloodParticles(Tobble* owner, std::shared_ptr<Configs::TobbleBloodConfig> config);
    ~TobbleBloodParticles() override;

    void EmitBlood(TobbleBloodType effectsConfigBloodType, Parts::TobbleSkeletonPart* part);
    void EmitBlood(TobbleBloodType effectsConfigBloodType, const engine::Vector2& point);
    // The nearest part of the current character (cut parts included, the earlier of equals); none
    // once the character is knocked out.
    Parts::TobbleSkeletonPart* GetNearestTobblePart(const engine::Vector2& point) const;
    void EmitFatalBlood(TobbleBloodType effectsConfigBloodType, engine::ParticleSystem* particleSystem);
    engine::Transform* Root() const { return root.Get(); }
    void Drop() override;

    static bool CanApplyBlood();

private:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const;

    Tobble* tobble;
    std::shared_ptr<Configs::TobbleBloodConfig> config;
    engine::Ref<engine::Transform> root;
};

}  // namespace Game::TobbleModule
