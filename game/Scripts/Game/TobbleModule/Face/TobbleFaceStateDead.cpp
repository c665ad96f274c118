/*
 * Starts one randomly chosen Dead speech through the face on entry. With no such speech it leaves
 * at once, since there would be no element to index.
 */
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceStateDead.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"

namespace Game::TobbleModule {

void TobbleFaceStateDead::Start() {
    const auto speeches = face.GetSpeechesWithType(TobbleFace::TobbleSpeechTypes::Dead);
    if (speeches.empty()) {
        return;
    }
    face.PlayAnimation(
        speeches[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(speeches.size())))],
        false);
}

}  // namespace Game::TobbleModule
