/*
 * Has the shared helper make a behaviour from the clip's template_ and gives it to the graph as a
 * new playable; the owner object is not used.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/MoveClip.h"

#include "engine/anim/timeline/PlayableGraph.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/PlayableAssetExtensions.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

engine::Playable MoveClip::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject&) {
    return graph.CreatePlayable(Common::PlayableAssetExtensions::CreateTobblePlayableBehaviour(template_), 0);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
