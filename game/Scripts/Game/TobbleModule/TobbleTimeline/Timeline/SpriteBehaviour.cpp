/*
 * Puts the clip's sprite on the bound renderer each time a frame is processed.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteBehaviour.h"

#include "engine/render/SpriteRenderer.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

void SpriteBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object* playerData) {
    // The cast gives null for an unbound track or another object type, and the frame is then
    // skipped.
    if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(playerData)) {
        renderer->SetSprite(sprite);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
