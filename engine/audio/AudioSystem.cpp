/*
 * Keeps a dense list of the sources that have voices and turns it, once per frame, into one flat
 * voice list for the current back-end. Install hooks Update into the frame; Update advances each
 * source, drops those left without voices, collects from the rest and submits. Sources enter and
 * leave the list through Register and Unregister. An epoch counter, raised on each back-end
 * change, makes the next Update request a seek for the voices it collects.
 */
#include "engine/audio/AudioSystem.h"

#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/Time.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

struct AudioValues {
    // Not null between calls: it starts as the null back-end and SetBackend swaps a null argument
    // for one, so Update and Backend dereference it unchecked.
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::uint64_t epoch = 1;
    std::uint64_t submittedEpoch = 1;
    std::uint64_t lastVoiceId = 0;
    // Not owned; each source stores its own slot in _registryIndex, which lets Unregister work
    // without a search.
    std::vector<AudioSource*> sources;
    std::vector<VoiceState> voices;
    // Paths already warned about, for missing and unreadable files alike, so a path is logged at
    // most once.
    std::unordered_set<std::string> reportedClips;
    bool installed = false;
};

}  // namespace

struct AudioSystem::State : AudioValues {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::AudioSystem::State);

namespace engine {

namespace {

AudioValues& AudioState() {
    return EngineModule<AudioSystem::State>::Require();
}

std::string LastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void AudioSystem::Install() {
    AudioValues& state = AudioState();
    if (state.installed) {
        return;
    }
    state.installed = true;
    Resources::RegisterLoader<AudioClip>(&LoadClipResource);
    Resources::RegisterLoader<AudioMixer>(&LoadMixerResource);
    FrameHooks::Add(FramePhase::LateUpdate, UpdateOrder, "Audio.Update", [] {
        Update(Time::UnscaledDeltaTime());
    }).Release();
}

bool AudioSystem::IsInstalled() noexcept {
    return AudioState().installed;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    AudioValues& state = AudioState();
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    // Silence the old back-end before it goes, so nothing it holds outlives it.
    state.backend->Submit({});
    state.backend = std::move(backend);
    ++state.epoch;
}

IAudioBackend& AudioSystem::Backend() {
    return *AudioState().backend;
}

void AudioSystem::Update(double seconds) {
    AudioValues& state = AudioState();
    const bool listenerPaused = AudioListener::Pause();
    const float listenerVolume = AudioListener::Volume();
    // True only on the first Update after SetBackend, as both counters start at 1 and are levelled
    // at the end of each Update. The new back-end knows no voice yet, so it needs their positions.
    const bool seekAll = state.submittedEpoch != state.epoch;
    state.voices.clear();
    for (std::size_t i = 0; i < state.sources.size();) {
        AudioSource& source = *state.sources[i];
        source.Advance(seconds, listenerPaused);
        if (!source.HasVoices()) {
            Unregister(source);  // the last source moves into slot i
            continue;
        }
        source.Collect(state.voices, *state.backend, state.epoch, listenerVolume, listenerPaused, seekAll);
        ++i;
    }
    state.backend->Submit(state.voices);
    state.submittedEpoch = state.epoch;
}

std::size_t AudioSystem::PlayingSourceCount() noexcept {
    return AudioState().sources.size();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClipResource(const std::string& path) {
    AudioValues& state = AudioState();
    // Committed clips first, then the ones the build synthesises.
    std::string file;
    // The first hit wins, as later candidates are skipped once `file` is set: "music/theme" tries
    // theme.wav, then theme.ogg under the resources, then the same pair under the generated ones.
    for (const std::string& root :
         {ApplicationPaths::ResourcesPath(), ApplicationPaths::GeneratedResourcesPath()}) {
        const std::string base = Path::Combine(root, path);
        for (const char* extension : {".wav", ".ogg"}) {
            if (file.empty() && File::Exists(base + extension)) {
                file = base + extension;
            }
        }
    }
    if (file.empty()) {
        if (state.reportedClips.insert(path).second) {
            Log::Warning("[Audio] No sound file for the clip '" + path + "' (looked for .wav and .ogg).");
        }
        return nullptr;
    }
    std::string problem;
    auto clip = AudioClip::LoadFile(file, LastSegment(path), problem);
    if (!clip && state.reportedClips.insert(path).second) {
        Log::Warning("[Audio] Can't read the sound file " + file + ": " + problem + ".");
    }
    return clip;
}

std::shared_ptr<AudioMixer> AudioSystem::LoadMixerResource(const std::string& path) {
    const std::string file = Path::Combine(ApplicationPaths::ResourcesPath(), path) + ".json";
    if (!File::Exists(file)) {
        return nullptr;
    }
    return AudioMixer::LoadFile(file, LastSegment(path));
}

std::uint64_t AudioSystem::NewVoiceId() noexcept {
    // Increments first, so the first id is 1 and 0 stays free to mean no main voice in HasVoices.
    return ++AudioState().lastVoiceId;
}

void AudioSystem::Register(AudioSource& source) {
    AudioValues& state = AudioState();
    // SIZE_MAX marks a source outside the list, so registering twice adds no second entry.
    if (source._registryIndex == SIZE_MAX) {
        source._registryIndex = state.sources.size();
        state.sources.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) noexcept {
    AudioValues& state = AudioState();
    const std::size_t index = source._registryIndex;
    if (index == SIZE_MAX) {
        return;
    }
    // Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B] with C at index
    // 0. The source's own index is cleared at the very end, because when it is itself the last
    // entry the lines between write its old index back.
    AudioSource* last = state.sources.back();
    state.sources[index] = last;
    last->_registryIndex = index;
    state.sources.pop_back();
    source._registryIndex = SIZE_MAX;
}

}  // namespace engine
