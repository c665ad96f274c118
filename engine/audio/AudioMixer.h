#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A mixer asset: a tree of groups under a master group and the parameters it exposes, each a name
// bound to the volume (decibels, -80 to 20) or the pitch (0.01 to 10) of one group. Game code sets
// parameters by name (SetFloat), and every source that plays into a group hears the result from the
// next audio update on. Loaded by resource path (Resources::Load<AudioMixer>("Sounds/Mixers/X")
// reads "X.json", see docs/audio.md) or built in code. Main thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    enum class Property { Volume, Pitch };

    static constexpr float MinVolumeDecibels = -80.0f;
    static constexpr float MaxVolumeDecibels = 20.0f;
    static constexpr float MinPitch = 0.01f;
    static constexpr float MaxPitch = 10.0f;

    // A mixer with only its master group.
    static std::shared_ptr<AudioMixer> Create(std::string name, std::string masterGroupName = "Master");
    // Reads a mixer description (docs/audio.md); a malformed one raises ContentException naming the
    // file and the key.
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& file, std::string name);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const noexcept { return _name; }
    std::shared_ptr<AudioMixerGroup> MasterGroup();

    // Adds a group under `parent` (the master group when null). A parent of another mixer raises
    // ArgumentException.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              const std::shared_ptr<AudioMixerGroup>& parent = nullptr,
                                              float volumeDecibels = 0.0f, float pitch = 1.0f);
    // Every group whose path contains `subPath` (ignoring case), in the mixer's order (the master
    // first, then depth first in the order added); an empty sub-path matches all.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);
    std::size_t GroupCount() const noexcept { return _groups.size(); }

    // Exposes a group's property under `name`; its value at this moment becomes the default that
    // ClearFloat returns to. A name exposed again is re-bound.
    void ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group, Property property);
    bool IsExposed(std::string_view name) const;

    // False (and no change) when the parameter is not exposed. Values are clamped to the
    // property's range; NaN is ignored.
    bool SetFloat(std::string_view name, float value);
    // False when the parameter is not exposed; otherwise `value` receives its current value.
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the asset's value; false when the parameter is not exposed.
    bool ClearFloat(std::string_view name);

    // Decibels to a linear gain: 10^(dB/20), and exactly 0 at the -80 dB floor or below.
    static float DecibelsToGain(float decibels) noexcept;

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        Property property;
        float defaultValue;
    };

    explicit AudioMixer(std::string name) : _name(std::move(name)) {}
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    const Parameter* FindParameter(std::string_view name) const;
    static void Apply(const Parameter& parameter, float value);

    std::string _name;
    // Depth-first order; unique_ptr keeps addresses stable as groups are added.
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
