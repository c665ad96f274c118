/*
 * Works out from a clip's range, easing and asset whether it plays at a timeline time, at what
 * weight, and which local time that is.
 */
#include "engine/anim/timeline/TimelineClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/timeline/PlayableAsset.h"

namespace engine {

ClipCaps TimelineClip::Caps() const {
    return _asset ? _asset->GetClipCaps() : ClipCaps::None;
}

bool TimelineClip::IsActiveAt(double t) const {
    if (t < _start) {
        return false;
    }
    return t < End() || _post == ClipExtrapolation::Hold;
}

float TimelineClip::WeightAt(double t) const {
    if (!IsActiveAt(t)) {
        return 0.0f;
    }
    double weight = 1.0;
    if (_easeIn > 0.0 && t < _start + _easeIn) {
        weight = std::min(weight, (t - _start) / _easeIn);
    }
    // The t < End() test keeps the fade off a held clip past its end, where the quotient would be
    // zero or negative.
    if (_easeOut > 0.0 && t > End() - _easeOut && t < End()) {
        weight = std::min(weight, (End() - t) / _easeOut);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

double TimelineClip::ToLocalTime(double t) const {
    // Time past the end is pinned, so a held clip freezes. With start 2, end 5, scale 2 and
    // clip-in 1, t = 9 gives (5 - 2) * 2 + 1 = 7; a looping asset of length 4 then wraps that to
    // 3.
    const double clamped = std::min(t, End());
    double local = (clamped - _start) * _timeScale + _clipIn;
    if (HasCaps(Caps(), ClipCaps::Looping) && _asset) {
        const double length = _asset->Duration();
        if (std::isfinite(length) && length > 0.0 && local >= length) {
            local = std::fmod(local, length);
        }
    }
    return local;
}

}  // namespace engine
