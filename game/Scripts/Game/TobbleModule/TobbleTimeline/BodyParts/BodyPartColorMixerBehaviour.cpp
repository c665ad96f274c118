/*
 * Blends the colours of the track's active clips and paints the result on the chosen body parts.
 * ProcessFrame finds the skeleton, calls Mix once and gives every selected part the same colour.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorMixerBehaviour.h"

#include "engine/anim/timeline/Playable.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

engine::Color BodyPartColorMixerBehaviour::Mix(engine::Playable playable) {
    float weights = 0.0f;
    engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const auto* clip = playable.GetInput(i).GetBehaviour<BodyPartColorBehaviour>();
        // An input of another kind adds neither colour nor weight, so its share turns white below.
        if (clip == nullptr) {
            continue;
        }
        const float weight = playable.GetInputWeight(i);
        weights += weight;
        sum.r += clip->color.r * weight;
        sum.g += clip->color.g * weight;
        sum.b += clip->color.b * weight;
        sum.a += clip->color.a * weight;
    }
    const float missing = 1.0f - weights;
    // One clip of (1, 0, 0, 1) at weight 0.25 leaves 0.75 missing, which gives (1, 0.75, 0.75, 2).
    // With no inputs the result is (1, 1, 1, 2).
    return engine::Color(sum.r + missing, sum.g + missing, sum.b + missing, sum.a + missing + 1.0f);
}

void BodyPartColorMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                               engine::Object*) {
    Tobble* tobble = TobbleObject();
    TobbleSkeleton* skeleton = tobble != nullptr ? tobble->Skeleton() : nullptr;
    // Without a character or skeleton there is nothing to tint, so the frame is skipped.
    if (skeleton == nullptr) {
        return;
    }
    const engine::Color color = Mix(playable);
    for (Parts::TobbleSkeletonPart* part : skeleton->GetPartsByFlags(tobbleParts)) {
        part->SetRendererColor(color);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
