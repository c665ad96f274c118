#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

// While its clip is active, shows `sprite` on the bound sprite renderer.
class SpriteBehaviour : public engine::PlayableBehaviourT<SpriteBehaviour, Common::TobblePlayableBehaviour> {
public:
    std::shared_ptr<engine::Sprite> sprite;

    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
