/*
 * Forwards clip length and behaviour creation to one process-wide audio backend, whose functions
 * may each be empty. The backend is looked up at each call, so a new one affects later calls but
 * not behaviours already made.
 */
#include "engine/anim/timeline/AudioPlayableAsset.h"

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/PlayableGraph.h"

namespace engine {

namespace {
AudioTimelineBackend& Installed() {
    // A function-local static is built on first use, so installing a backend during static
    // initialisation works in any order.
    static AudioTimelineBackend backend;
    return backend;
}
}  // namespace

void AudioPlayableAsset::SetBackend(AudioTimelineBackend backend) {
    Installed() = std::move(backend);
}

const AudioTimelineBackend& AudioPlayableAsset::Backend() {
    return Installed();
}

double AudioPlayableAsset::Duration() const {
    const auto& backend = Installed();
    if (backend.clipLength) {
        return backend.clipLength(*this);
    }
    return 0.0;
}

Playable AudioPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    (void)owner;
    const auto& backend = Installed();
    return graph.CreatePlayable(backend.makeClipBehaviour ? backend.makeClipBehaviour(*this) : nullptr, 0);
}

}  // namespace engine
