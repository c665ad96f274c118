#pragma once

#include <memory>
#include <vector>

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePuppetDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobblePuppetConfig.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscle.h"

namespace Game::TobbleModule {

// The active ragdoll: one muscle per entry of the rig's muscle dictionary, with the puppet-wide
// weights of the three couplings. Targets are read only in late passes that followed a physics step.
class TobblePuppet : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    static constexpr int PinWeightPow = 4;
    static constexpr float InitialMapWeight = 1.0f;
    static constexpr float InitialMuscleWeight = 1.0f;

    TobblePuppet(std::shared_ptr<Configs::TobblePuppetConfig> config,
                 Components::TobblePuppetDataComponent* data);
    ~TobblePuppet() override;

    float PinWeight = 0.0f;
    float MapWeight = InitialMapWeight;
    float MuscleWeight = InitialMuscleWeight;

    void Initialize();
    std::vector<TobbleMuscle*> Muscles() const;
    TobbleMuscle* GetMuscle(TobbleBodyPartsFlags flags) const;
    engine::Transform* TargetRoot() const;
    engine::skeletal::SkeletonAnimation* TargetSkeletonAnimation() const {
        return targetSkeletonAnimation.Get();
    }
    void ResetAnimation();
    void ReadBones();
    void Drop() override;

    // The two passes (the loops call them).
    void FixedPass() { fixedStepDone = true; }
    void LatePass();

private:
    std::shared_ptr<Configs::TobblePuppetConfig> config;
    engine::Ref<Components::TobblePuppetDataComponent> data;
    std::vector<std::unique_ptr<TobbleMuscle>> muscles;
    engine::Ref<engine::skeletal::SkeletonAnimation> targetSkeletonAnimation;
    bool fixedStepDone = false;
};

}  // namespace Game::TobbleModule
