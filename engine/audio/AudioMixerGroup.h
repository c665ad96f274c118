#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A bus of an audio mixer that sources play into. Groups form a tree under the mixer's master
// group; each has a volume in decibels and a pitch, which exposed parameters may drive, and the
// sound of a source is scaled by the gains of its group and every group above it. Owned by its
// mixer: a shared pointer to a group keeps the whole mixer alive.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const noexcept { return _name; }
    // From the master group down, e.g. "Master/Sfx".
    const std::string& Path() const noexcept { return _path; }
    std::shared_ptr<AudioMixer> GetAudioMixer() const;
    // nullptr for the master group.
    const AudioMixerGroup* Parent() const noexcept { return _parent; }

    float VolumeDecibels() const noexcept { return _volumeDb; }
    float Pitch() const noexcept { return _pitch; }

    // The linear gain of this group times that of each group above it; a group at -80 dB (the
    // floor) silences everything below it exactly.
    float ComputedGain() const noexcept;
    // The pitch of this group times that of each group above it.
    float ComputedPitch() const noexcept;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, const AudioMixerGroup* parent, std::string name, float volumeDb,
                    float pitch);

    AudioMixer* _mixer;
    const AudioMixerGroup* _parent;
    std::string _name;
    std::string _path;
    float _volumeDb;
    float _pitch;
};

}  // namespace engine
