/*
 * Fixes each group's path at construction, but works out gain and pitch on request by walking up
 * the parents, so a change higher up shows in the next call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

// The path reads _name, as the argument has been moved from; this relies on _name being declared
// before _path.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, const AudioMixerGroup* parent, std::string name,
                                 float volumeDb, float pitch)
    : _mixer(&mixer),
      _parent(parent),
      _name(std::move(name)),
      _path(parent != nullptr ? parent->_path + "/" + _name : _name),
      _volumeDb(volumeDb),
      _pitch(pitch) {}

std::shared_ptr<AudioMixer> AudioMixerGroup::GetAudioMixer() const {
    return _mixer->shared_from_this();
}

float AudioMixerGroup::ComputedGain() const noexcept {
    float gain = 1.0f;
    // Two levels at -20 dB give 0.1 * 0.1 = 0.01. A zero gain ends the walk early.
    for (const AudioMixerGroup* group = this; group != nullptr && gain > 0.0f; group = group->_parent) {
        gain *= AudioMixer::DecibelsToGain(group->_volumeDb);
    }
    return gain;
}

float AudioMixerGroup::ComputedPitch() const noexcept {
    float pitch = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        pitch *= group->_pitch;
    }
    return pitch;
}

}  // namespace engine
