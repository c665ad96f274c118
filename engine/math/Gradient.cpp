/*
 * Evaluates two independent key lists, one for rgb and one for alpha, through a single blending
 * routine and joins the results into one colour. The setters sort their lists because that routine
 * finds its bracketing keys by binary search; the default constructor's keys are already in order.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the first key after time, so keys[i - 1] .. keys[i] bracket it; keys are sorted.
template <typename Key>
std::size_t UpperKey(const std::vector<Key>& keys, float time) {
    return static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; }) -
        keys.begin());
}

// The get function picks the blended member, so the same code serves Color and float. Alpha keys 0
// at time 0 and 1 at time 0.5 give t = 0.5 and alpha 0.5 at time 0.25.
template <typename Key, typename Value, typename Get>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) {
        return fallback;
    }
    // Two keys at the same time make a hard edge: the search passes both, so from that time on the
    // later one in the list starts the blend.
    const std::size_t next = UpperKey(keys, time);
    if (next == 0) {
        return get(keys.front());
    }
    if (next == keys.size()) {
        return get(keys.back());
    }
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * t;
}

}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(const std::vector<GradientColorKey>& colorKeys,
                   const std::vector<GradientAlphaKey>& alphaKeys) {
    SetKeys(colorKeys, alphaKeys);
}

void Gradient::SetColorKeys(const std::vector<GradientColorKey>& keys) {
    _colorKeys = keys;
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

void Gradient::SetAlphaKeys(const std::vector<GradientAlphaKey>& keys) {
    _alphaKeys = keys;
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color rgb = Blend(_colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces the alpha blended from the colour keys, which is why a colour key's own alpha has
    // no effect.
    rgb.a = Blend(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return rgb;
}

}  // namespace engine
