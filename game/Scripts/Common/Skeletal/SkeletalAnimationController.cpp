/*
 * Both entry points, enabling and a request by id, end in Play, which replaces whatever the rig
 * was doing with one set of layers. The rig's time scale is shared state: an empty set leaves it
 * at 0 and the next set with layers puts it back to 1.
 */
#include "game/Scripts/Common/Skeletal/SkeletalAnimationController.h"

namespace Common::Skeletal {

void SkeletalAnimationController::OnEnable() {
    if (!animations.empty() && isResetOnEnable) {
        Play(animations);
    }
}

void SkeletalAnimationController::PlayAnimation(std::string_view id) {
    // The first config with a matching id wins; an unknown id leaves the current animation
    // running.
    for (const ComplexAnimationConfig& config : animationConfigs) {
        if (config.id == id) {
            Play(config.animations);
            return;
        }
    }
}

void SkeletalAnimationController::Play(const std::vector<AnimationConfig>& layers) {
    engine::skeletal::SkeletonRenderer& rig = *skeletonAnimation;
    if (layers.empty()) {
        if (rig.GetSkeleton() != nullptr) {
            rig.GetSkeleton()->SetToSetupPose();
        }
        rig.SetTimeScale(0.0f);
        return;
    }
    engine::skeletal::AnimationState* state = rig.GetAnimationState();
    if (state == nullptr) {
        return;
    }
    // Tracks are cleared first so that no track of a longer previous animation plays on and each
    // new layer starts its track.
    state->ClearTracks();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const AnimationConfig& layer = layers[i];
        const int track = static_cast<int>(i);
        state->AddAnimation(track, layer.animationName, layer.isLoop, layer.delay);
        if (auto* entry = state->GetCurrent(track)) {
            entry->SetTimeScale(layer.timeScale);
        }
    }
    if (rig.GetSkeleton() != nullptr) {
        rig.GetSkeleton()->SetToSetupPose();
    }
    rig.SetTimeScale(1.0f);
}

void SkeletalAnimationController::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(skeletonAnimation);
}

}  // namespace Common::Skeletal
