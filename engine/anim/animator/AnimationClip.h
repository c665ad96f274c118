#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {

class GameObject;

// A call an animation clip makes when its time passes `time`: the operation named functionName on
// the components of the animated object (see AnimationEventMethods), with the argument its
// signature takes.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName{};
    std::string stringParameter{};
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// One keyed property: the object at `path` below the animated one ("" for itself, "a/b" for a
// descendant) and the property name known to AnimatedProperties ("localPosition.x", "isActive"...).
struct ClipCurve {
    std::string path{};
    std::string property{};
    AnimationCurve curve{};
};

// A clip of keyed properties and events, played by animator states and animation tracks. Its
// length is the last key or event time unless set. Shared (std::shared_ptr) by every player.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    float Length() const;
    void SetLength(float length) { _length = length; }
    bool IsLooping() const noexcept { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<ClipCurve>& Curves() const noexcept { return _curves; }
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const noexcept { return _events; }

    // Writes every keyed property at `time` (seconds) onto root and its descendants. Paths that
    // lead nowhere and unknown properties are skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::string _name;
    float _length = -1.0f;
    bool _loop = false;
    std::vector<ClipCurve> _curves;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
