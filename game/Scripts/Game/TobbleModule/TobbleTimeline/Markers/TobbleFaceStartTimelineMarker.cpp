/*
 * Starts a randomly chosen speech animation on a character's face. Activate draws a name, and
 * FindTimeline resolves it against the speech config.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStartTimelineMarker.h"

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

namespace {

// "a/b/Hello" gives "Hello"; a path without a slash comes back whole.
std::string AssetName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<engine::TimelineAsset> TobbleFaceStartTimelineMarker::FindTimeline(
    const std::string& name) const {
    for (const auto& speech : tobbleSpeechesConfig.speeches) {
        // The reference's path wins, and the timeline's own name serves only when there is no
        // path. A speech with neither is skipped.
        const std::string path = speech.timeline.HasPath()      ? speech.timeline.Path()
                                 : speech.Timeline() != nullptr ? speech.Timeline()->Name()
                                                                : std::string();
        if (!path.empty() && AssetName(path) == name) {
            return speech.Timeline();
        }
    }
    return nullptr;
}

void TobbleFaceStartTimelineMarker::Activate(Tobble& tobble) {
    TobbleFace* face = tobble.Face();
    if (face == nullptr || tobbleFaceTimelines.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(tobbleFaceTimelines.size()));
    // A name that matches no speech reaches the face as a null timeline.
    face->PlaySpeechAnimation(FindTimeline(tobbleFaceTimelines[static_cast<std::size_t>(index)]), isForced);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
