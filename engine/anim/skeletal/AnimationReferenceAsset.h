#pragma once

#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonData.h"

namespace engine::skeletal {

// Names one animation of a rig, so content can point at an animation without a string at every
// use; answers the animation and its duration (0 when the rig lacks it).
class AnimationReferenceAsset {
public:
    AnimationReferenceAsset() = default;
    AnimationReferenceAsset(std::shared_ptr<const SkeletonData> data, std::string animationName)
        : _data(std::move(data)), _animationName(std::move(animationName)) {}

    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const noexcept { return _data; }
    const std::string& AnimationName() const noexcept { return _animationName; }
    const std::string& Name() const noexcept { return _animationName; }
    const Animation* GetAnimation() const { return _data ? _data->FindAnimation(_animationName) : nullptr; }
    float Duration() const {
        const Animation* animation = GetAnimation();
        return animation != nullptr ? animation->Duration() : 0.0f;
    }

private:
    std::shared_ptr<const SkeletonData> _data;
    std::string _animationName;
};

}  // namespace engine::skeletal
