#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::skeletal {

class Skeleton;

// A named event of a rig, with the default values its keys carry.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue{};
};

// One keyed bone property of an animation. Values are offsets from the setup pose: degrees added
// to the rotation, units added to the position, factors on the scale. Keys are sorted by time and
// interpolated linearly (rotation by the shorter way round).
struct BoneTimeline {
    enum class Property : std::uint8_t { Rotate, Translate, Scale };
    struct Key {
        float time = 0.0f;
        float a = 0.0f;  // rotation, x or scale x
        float b = 0.0f;  // y or scale y
    };

    int bone = -1;
    Property property = Property::Rotate;
    std::vector<Key> keys;
};

// An event key: the event fires when the animation's time passes it.
struct EventKey {
    float time = 0.0f;
    const EventData* event = nullptr;
};

// A skeletal animation: a duration, bone timelines and event keys.
class Animation {
public:
    Animation() = default;
    Animation(std::string name, float duration) : _name(std::move(name)), _duration(duration) {}

    const std::string& Name() const noexcept { return _name; }
    float Duration() const noexcept { return _duration; }
    void SetDuration(float duration) { _duration = duration; }

    BoneTimeline& AddTimeline(int bone, BoneTimeline::Property property);
    void AddEvent(float time, const EventData& event);
    const std::vector<BoneTimeline>& Timelines() const noexcept { return _timelines; }
    const std::vector<EventKey>& Events() const noexcept { return _events; }

    // Poses the keyed bones at `time` (seconds into the animation), moving each the fraction
    // `alpha` of the way from its current pose.
    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Moves the keyed bones the fraction `alpha` back towards the setup pose (an empty animation
    // mixing in over this one).
    void ApplySetupMix(Skeleton& skeleton, float alpha) const;

private:
    std::string _name;
    float _duration = 0.0f;
    std::vector<BoneTimeline> _timelines;
    std::vector<EventKey> _events;
};

}  // namespace engine::skeletal
