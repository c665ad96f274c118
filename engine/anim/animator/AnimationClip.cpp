/*
 * Stores keyed curves and timed events, and applies the curves to an object tree at a given time.
 * Sampling only writes properties; firing the events is left to the player, which reads them
 * through Events.
 */
#include "engine/anim/animator/AnimationClip.h"

#include <algorithm>

#include "engine/anim/animator/AnimatedProperties.h"
#include "engine/scene/GameObject.h"

namespace engine {

// A length of zero or more was set explicitly and wins. The default of -1 means derived: with the
// last key at 1.5 and an event at 2, the answer is 2.
float AnimationClip::Length() const {
    if (_length >= 0.0f) {
        return _length;
    }
    float length = 0.0f;
    for (const ClipCurve& curve : _curves) {
        length = std::max(length, curve.curve.MaxKeyTime());
    }
    for (const AnimationEvent& event : _events) {
        length = std::max(length, event.time);
    }
    return length;
}

// One curve is kept per path and property; setting it again replaces the curve in its old place.
void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    for (ClipCurve& existing : _curves) {
        if (existing.path == path && existing.property == property) {
            existing.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back(ClipCurve{std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps events sorted by time, with equal times in the order they were added.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const ClipCurve& curve : _curves) {
        GameObject* target = &root;
        if (!curve.path.empty()) {
            // The path is looked up at every sample, so changes in the hierarchy are followed.
            Transform* found = root.GetTransform().Find(curve.path);
            if (found == nullptr) {
                continue;
            }
            target = &found->GetGameObject();
        }
        AnimatedProperties::Set(*target, curve.property, curve.curve.Evaluate(time));
    }
}

}  // namespace engine
