/*
 * Creates the mixer for a colour track, passing on the track's choice of body parts and its number
 * of inputs.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorTrack.h"

#include "engine/anim/timeline/PlayableGraph.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorMixerBehaviour.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/PlayableAssetExtensions.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

engine::Playable BodyPartColorTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject&,
                                                      int inputCount) {
    BodyPartColorMixerBehaviour mixer;
    // The parts must be set before the playable is created from this mixer, otherwise it would
    // start with the default, Whole.
    mixer.tobbleParts = tobbleParts;
    return graph.CreatePlayable(Common::PlayableAssetExtensions::CreateTobblePlayableBehaviour(mixer),
                                inputCount);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
