/*
 * Builds and drives a mixer: a flat vector of groups in depth-first order, whose tree lies in
 * their parent pointers, and named parameters that each point at a group. LoadFile parses records,
 * creates the master from the first, then goes through AddGroup and ExposeParameter, so loaded and
 * hand-built mixers follow the same rules. SetFloat and ClearFloat write through Apply into the
 * group itself, which holds the one live value. Groups are not removed, so raw pointers to them
 * hold for the mixer's life.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"

namespace engine {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for bytes above 127.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The walk starts at the parent, so a group does not count as below itself.
bool IsBelow(const AudioMixerGroup* group, const AudioMixerGroup* ancestor) {
    for (const AudioMixerGroup* at = group->Parent(); at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// The description file, as content records (keys are the field names).
struct GroupRecord {
    std::string path;
    float volume = 0.0f;
    float pitch = 1.0f;
    void ReadFields(ContentReader& reader) {
        reader.Field("path", path);
        reader.Field("volume", volume);
        reader.Field("pitch", pitch);
    }
};

struct ParameterRecord {
    std::string name;
    std::string group;
    std::string property = "Volume";
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("group", group);
        reader.Field("property", property);
    }
};

struct MixerRecord {
    std::vector<GroupRecord> groups;
    std::vector<ParameterRecord> exposedParameters;
    void ReadFields(ContentReader& reader) {
        reader.Field("groups", groups);
        reader.Field("exposedParameters", exposedParameters);
    }
};

// Builds the key that an error names, such as groups[2].path for the third group.
std::string Indexed(const char* list, std::size_t index, const char* key) {
    return std::string(list) + "[" + std::to_string(index) + "]." + key;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string masterGroupName) {
    // The constructor is private, which rules out std::make_shared. The shared pointer has to
    // exist before Share can be called on the mixer.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    mixer->_groups.push_back(std::unique_ptr<AudioMixerGroup>(
        new AudioMixerGroup(*mixer, nullptr, std::move(masterGroupName), 0.0f, 1.0f)));
    return mixer;
}

// Works through the records in list order, so a parent must come before its children, and
// parameters are bound once the groups exist. A bad record throws, and the half-built mixer is
// then released with its pointer.
std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& file, std::string name) {
    const Json root = ContentReader::Parse(File::ReadAllText(file), file);
    ContentReader reader(file, root);
    MixerRecord record;
    reader.Read(record);

    if (record.groups.empty()) {
        throw ContentException(file, "groups", "a mixer needs its master group");
    }
    std::shared_ptr<AudioMixer> mixer;
    for (std::size_t i = 0; i < record.groups.size(); ++i) {
        const GroupRecord& group = record.groups[i];
        const std::size_t slash = group.path.rfind('/');
        const std::string key = Indexed("groups", i, "path");
        // A trailing slash, as in "Master/", would split into a parent and an empty name.
        if (group.path.empty() || group.path.back() == '/') {
            throw ContentException(file, key, "a group path must end with the group's name");
        }
        if (i == 0) {
            if (slash != std::string::npos) {
                throw ContentException(file, key, "the first group is the master group, a path of one name");
            }
            mixer = Create(name, group.path);
            // Create gives the master 0 dB and pitch 1, so the record's values are written
            // afterwards, with the same limits that AddGroup applies to the other groups.
            mixer->_groups.front()->_volumeDb =
                std::clamp(group.volume, MinVolumeDecibels, MaxVolumeDecibels);
            mixer->_groups.front()->_pitch = std::clamp(group.pitch, MinPitch, MaxPitch);
            continue;
        }
        if (slash == std::string::npos) {
            throw ContentException(file, key, "'" + group.path + "' is not under the master group");
        }
        // "Master/Sfx/Steps" splits into the parent "Master/Sfx" and the name "Steps". If two
        // groups share a path, the search takes the first.
        const std::string parentPath = group.path.substr(0, slash);
        const auto parent = std::find_if(mixer->_groups.begin(), mixer->_groups.end(),
                                         [&](const auto& g) { return g->Path() == parentPath; });
        if (parent == mixer->_groups.end()) {
            throw ContentException(file, key, "no group '" + parentPath + "' comes before it");
        }
        mixer->AddGroup(group.path.substr(slash + 1), mixer->Share(parent->get()), group.volume, group.pitch);
    }
    for (std::size_t i = 0; i < record.exposedParameters.size(); ++i) {
        const ParameterRecord& parameter = record.exposedParameters[i];
        if (parameter.name.empty()) {
            throw ContentException(file, Indexed("exposedParameters", i, "name"), "a parameter needs a name");
        }
        const auto group = std::find_if(mixer->_groups.begin(), mixer->_groups.end(),
                                        [&](const auto& g) { return g->Path() == parameter.group; });
        if (group == mixer->_groups.end()) {
            throw ContentException(file, Indexed("exposedParameters", i, "group"),
                                   "no group '" + parameter.group + "'");
        }
        Property property;
        if (parameter.property == "Volume") {
            property = Property::Volume;
        } else if (parameter.property == "Pitch") {
            property = Property::Pitch;
        } else {
            throw ContentException(file, Indexed("exposedParameters", i, "property"),
                                   "expected \"Volume\" or \"Pitch\", found \"" + parameter.property + "\"");
        }
        // The groups already hold their clamped file values here, and those become the defaults
        // that ClearFloat restores.
        mixer->ExposeParameter(parameter.name, mixer->Share(group->get()), property);
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // Aliasing: the group shares the mixer's ownership.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::MasterGroup() {
    return Share(_groups.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent,
                                                      float volumeDecibels, float pitch) {
    AudioMixerGroup* under = parent ? parent.get() : _groups.front().get();
    if (under->_mixer != this) {
        throw ArgumentException("The parent group belongs to another mixer.", "parent");
    }
    // Finds the place just past the parent's whole subtree, which keeps the order depth first and
    // puts the new group last among its siblings. With Master, Sfx, Steps (under Sfx) and Music, a
    // group added under Sfx skips Steps and goes in before Music.
    auto at = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g.get() == under; });
    ++at;
    while (at != _groups.end() && IsBelow(at->get(), under)) {
        ++at;
    }
    volumeDecibels = std::clamp(volumeDecibels, MinVolumeDecibels, MaxVolumeDecibels);
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    // Insertion may move the vector's storage and invalidate the old iterator, so the new group is
    // reached through the returned one.
    at = _groups.insert(at, std::unique_ptr<AudioMixerGroup>(
                                new AudioMixerGroup(*this, under, std::move(name), volumeDecibels, pitch)));
    return Share(at->get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : _groups) {
        if (ContainsIgnoringCase(group->Path(), subPath)) {
            found.push_back(Share(group.get()));
        }
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group,
                                 Property property) {
    if (!group || group->_mixer != this) {
        throw ArgumentException("The group belongs to another mixer.", "group");
    }
    // The default is taken from the group's current value, so exposing a name again replaces its
    // default along with its binding, in the same slot.
    Parameter parameter{std::move(name), group.get(), property,
                        property == Property::Volume ? group->_volumeDb : group->_pitch};
    for (Parameter& existing : _parameters) {
        if (existing.name == parameter.name) {
            existing = std::move(parameter);
            return;
        }
    }
    _parameters.push_back(std::move(parameter));
}

// Names match exactly, including case. The result points into the vector, so it must not be kept
// across a call to ExposeParameter.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : _parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::IsExposed(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

void AudioMixer::Apply(const Parameter& parameter, float value) {
    if (parameter.property == Property::Volume) {
        parameter.group->_volumeDb = std::clamp(value, MinVolumeDecibels, MaxVolumeDecibels);
    } else {
        parameter.group->_pitch = std::clamp(value, MinPitch, MaxPitch);
    }
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    // NaN changes nothing, yet the call still returns true, because the result only tells whether
    // the name is exposed.
    if (!std::isnan(value)) {
        Apply(*parameter, value);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    // Reads the group and not a stored copy, so two parameters bound to the same property of one
    // group report the same value.
    value = parameter->property == Property::Volume ? parameter->group->_volumeDb : parameter->group->_pitch;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    Apply(*parameter, parameter->defaultValue);
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) noexcept {
    // The negated test sends NaN to silence as well. Without this branch -80 dB would give 0.0001
    // instead of 0. Above the floor, -20 dB gives 0.1 and 20 dB gives 10.
    if (!(decibels > MinVolumeDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
