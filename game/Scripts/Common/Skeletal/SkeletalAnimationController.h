#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Skeletal/AnimationConfig.h"

namespace Common::Skeletal {

// Plays named compound animations on a scene rig: layer i of the chosen animation goes to track i.
// Firearms ask it for "fire", "reload" and "burst_timeout"; the default animation plays on enable
// when isResetOnEnable is set. An animation without layers freezes the rig (time scale 0).
class SkeletalAnimationController : public engine::ComponentT<SkeletalAnimationController> {
public:
    engine::Ref<engine::skeletal::SkeletonAnimation> skeletonAnimation;
    std::vector<AnimationConfig> animations;
    bool isResetOnEnable = false;
    std::vector<ComplexAnimationConfig> animationConfigs;

    void PlayAnimation(std::string_view id);

    void OnEnable() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Play(const std::vector<AnimationConfig>& layers);
};

}  // namespace Common::Skeletal
