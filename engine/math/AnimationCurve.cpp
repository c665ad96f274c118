/*
 * Keeps keys in strictly increasing time order and evaluates the curve by finding the two keys
 * around a time and blending them with a cubic. SetKeys, AddKey and MoveKey each restore that
 * order, because Evaluate needs it for its binary search and for a non-zero span between
 * neighbours. Adding, moving or removing a key can shift the indices of others, so indices held
 * across a change must be looked up again.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    // A non-finite tangent on either side holds k0's value for the whole segment. The jump falls
    // exactly on k1.time, where Evaluate has already moved on to the next segment or to the last
    // key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time while t runs 0..1, so they are scaled by the segment
    // length. With zero tangents, values 0 and 10 and t = 0.25, h01 is 0.15625 and the result
    // 1.5625.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    SetKeys(keys);
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    _keys = keys;
    // The stable sort makes the first key given at a time the one unique keeps: (1, 5), (0, 0),
    // (1, 9) becomes (0, 0), (1, 5).
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
    _keys.erase(std::unique(_keys.begin(), _keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
                _keys.end());
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // Using the line's own slope as both tangents reduces the cubic to a straight line. Ends given
    // in reverse order yield the same line, since the slope is unchanged and SetKeys sorts the
    // keys.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after time; its predecessor starts the segment.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks have handled times at or beyond either end, so for a numeric time both next -
    // 1 and next are real keys.
    return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length()) {
        throw IndexOutOfRangeException();
    }
}

int AnimationCurve::InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key) {
    // Taken after the insert: it may reallocate.
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return _keys[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (at != _keys.end() && at->time == key.time) {
        return -1;
    }
    return InsertAt(at, key);
}

int AnimationCurve::AddKey(float time, float value) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), Keyframe(time, value), ByTime);
    if (at != _keys.end() && at->time == time) {
        return -1;
    }
    // Slope through the neighbours, so the new key joins the curve smoothly.
    float tangent = 0.0f;
    const bool hasPrevious = at != _keys.begin();
    const bool hasNext = at != _keys.end();
    if (hasPrevious && hasNext) {
        // With two neighbours the new value plays no part in the slope: adding (1, 5) between (0,
        // 0) and (2, 4) gives tangent 2. The neighbours' own tangents stay as they were.
        tangent = (at->value - (at - 1)->value) / (at->time - (at - 1)->time);
    } else if (hasPrevious) {
        tangent = (value - (at - 1)->value) / (time - (at - 1)->time);
    } else if (hasNext) {
        tangent = (at->value - value) / (at->time - time);
    }
    return InsertAt(at, Keyframe(time, value, tangent, tangent));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // The old key goes first so that it can't count as a clash when only its value or tangents
    // change.
    _keys.erase(_keys.begin() + index);
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    // Landing on another key's time overwrites that key, so the curve ends up one key shorter;
    // AddKey refuses in the same situation.
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
        return static_cast<int>(at - _keys.begin());
    }
    return InsertAt(at, key);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

}  // namespace engine
