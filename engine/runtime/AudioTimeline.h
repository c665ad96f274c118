#pragma once

namespace engine {

// Plugs audio into the timeline sequencer: an audio clip on a timeline lasts as long as its sound,
// and the audio track plays the heaviest active clip on the audio source bound to it (or on the
// bound object's first audio source). Installed by EngineRuntime::Install.
class AudioTimeline {
public:
    static void Install();
};

}  // namespace engine
