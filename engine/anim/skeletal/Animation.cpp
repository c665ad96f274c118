/*
 * Poses a skeleton from keyed bone timelines. Apply samples each timeline at a time, combines the
 * key with the bone's setup pose and moves the bone's current value towards the result by alpha;
 * ApplySetupMix moves the same properties back towards the setup pose. Both start from what the
 * bone holds now, so the order of calls on one skeleton affects the final pose.
 */
#include "engine/anim/skeletal/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeletal/Skeleton.h"

namespace engine::skeletal {

namespace {

// Linear sample of a sorted key list.
BoneTimeline::Key Sample(const std::vector<BoneTimeline::Key>& keys, float time, bool angular) {
    if (time <= keys.front().time) {
        return keys.front();
    }
    if (time >= keys.back().time) {
        return keys.back();
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const BoneTimeline::Key& key) { return t < key.time; });
    // The two early returns leave time strictly between the first and last key, so next is neither
    // begin nor end and both neighbours exist. The key list must not be empty; Apply checks that.
    const auto& k1 = *next;
    const auto& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    const float f = span > 0.0f ? (time - k0.time) / span : 1.0f;
    float da = k1.a - k0.a;
    if (angular) {
        // Takes the short way round: from 350 to 10 degrees the difference of -340 becomes 20, so
        // halfway gives 360, not 180.
        da = std::remainder(da, 360.0f);
    }
    return {time, k0.a + da * f, k0.b + (k1.b - k0.b) * f};
}

float MixAngle(float from, float to, float alpha) {
    return from + std::remainder(to - from, 360.0f) * alpha;
}

}  // namespace

BoneTimeline& Animation::AddTimeline(int bone, BoneTimeline::Property property) {
    _timelines.push_back(BoneTimeline{bone, property, {}});
    return _timelines.back();
}

void Animation::AddEvent(float time, const EventData& event) {
    // Inserting after events of equal time keeps the list sorted and those events in the order
    // they were added. The entry stores the address of event, so the EventData must outlive its
    // use here.
    const auto at = std::upper_bound(_events.begin(), _events.end(), time,
                                     [](float t, const EventKey& key) { return t < key.time; });
    _events.insert(at, EventKey{time, &event});
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (const BoneTimeline& timeline : _timelines) {
        Bone* bone = skeleton.BoneAt(timeline.bone);
        if (bone == nullptr || timeline.keys.empty()) {
            continue;
        }
        const BoneData& setup = bone->Data();
        switch (timeline.property) {
            case BoneTimeline::Property::Rotate: {
                const auto key = Sample(timeline.keys, time, true);
                bone->SetRotation(MixAngle(bone->Rotation(), setup.rotation + key.a, alpha));
                break;
            }
            case BoneTimeline::Property::Translate: {
                const auto key = Sample(timeline.keys, time, false);
                bone->SetX(bone->X() + (setup.x + key.a - bone->X()) * alpha);
                bone->SetY(bone->Y() + (setup.y + key.b - bone->Y()) * alpha);
                break;
            }
            case BoneTimeline::Property::Scale: {
                const auto key = Sample(timeline.keys, time, false);
                // Scale keys are factors on the setup scale, while rotation and translation keys
                // are offsets added to it. With setup 2, key 1.5, current scale 1 and alpha 0.5,
                // the target is 3 and the result 2.
                bone->SetScaleX(bone->ScaleX() + (setup.scaleX * key.a - bone->ScaleX()) * alpha);
                bone->SetScaleY(bone->ScaleY() + (setup.scaleY * key.b - bone->ScaleY()) * alpha);
                break;
            }
        }
    }
}

// Needs no time or keys, so a timeline with an empty key list still takes effect here, though
// Apply skips it. With x at 30, setup 10 and alpha 0.25, x becomes 25.
void Animation::ApplySetupMix(Skeleton& skeleton, float alpha) const {
    for (const BoneTimeline& timeline : _timelines) {
        Bone* bone = skeleton.BoneAt(timeline.bone);
        if (bone == nullptr) {
            continue;
        }
        const BoneData& setup = bone->Data();
        switch (timeline.property) {
            case BoneTimeline::Property::Rotate:
                bone->SetRotation(MixAngle(bone->Rotation(), setup.rotation, alpha));
                break;
            case BoneTimeline::Property::Translate:
                bone->SetX(bone->X() + (setup.x - bone->X()) * alpha);
                bone->SetY(bone->Y() + (setup.y - bone->Y()) * alpha);
                break;
            case BoneTimeline::Property::Scale:
                bone->SetScaleX(bone->ScaleX() + (setup.scaleX - bone->ScaleX()) * alpha);
                bone->SetScaleY(bone->ScaleY() + (setup.scaleY - bone->ScaleY()) * alpha);
                break;
        }
    }
}

}  // namespace engine::skeletal
