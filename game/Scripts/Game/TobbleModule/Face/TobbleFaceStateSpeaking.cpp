/*
 * Starts the timeline on entry, then polls the face at each update and requests Silent once no
 * animation is playing.
 */
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateSpeaking.h"

#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"

namespace Game::TobbleModule {

void TobbleFaceStateSpeaking::Start() {
    face.PlayAnimation(timeline, false);
}

void TobbleFaceStateSpeaking::CustomUpdate(float) {
    if (!face.IsAnimationPlaying()) {
        face.SetState(TobbleFace::FaceStateTypes::Silent, false);
    }
}

}  // namespace Game::TobbleModule
