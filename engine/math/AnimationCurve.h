#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A curve of keyframes sorted by time, evaluated with cubic Hermite segments between keys and held at
// the first and last key's value outside them. Authored curves (easing, scale and path animations,
// line widths, speeds) are copied by value; a curve shared between owners is held in a shared_ptr.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (a later key at an existing time is dropped).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times match.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: an S-shaped ease; one key when the times match.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at time: 0 for an empty curve, the end keys' values outside the keyed range.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(const std::vector<Keyframe>& keys);
    int Length() const { return static_cast<int>(_keys.size()); }
    // Key by index; out of range throws IndexOutOfRangeException.
    const Keyframe& operator[](int index) const;
    // Time of the last key; 0 for an empty curve.
    float MaxKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Inserts the key keeping the keys sorted; returns its index, or -1 when a key already sits at that
    // time. The (time, value) form gives the key tangents that follow its neighbours.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces key index by key (re-sorting as needed); returns the key's new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void CheckIndex(int index) const;
    int InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key);

    std::vector<Keyframe> _keys;
};

}  // namespace engine
