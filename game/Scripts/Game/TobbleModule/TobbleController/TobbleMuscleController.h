#pragma once

#include <any>
#include <memory>
#include <unordered_map>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobblePuppetConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class TobbleMuscleGroups;
class TobblePuppet;
namespace Parts {
class TobbleSkeletonPart;
}

// Switches the muscles by region and the puppet's pin weight, hands the parts to their return torques
// when the muscles let go, weakens the puppet when a part is torn off, and keeps the rig's root on the
// body while pinning is weak.
class TobbleMuscleController : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    TobbleMuscleController(TobblePuppet* puppet, TobbleMuscleGroups* muscleGroups,
                           std::shared_ptr<Configs::TobblePuppetConfig> config);
    ~TobbleMuscleController() override;

    void TweenMuscles(TobbleBodyPartsFlags partTypes, float activationDuration, float mapValue,
                      float pinValue, float muscleValue, bool active);
    void ResetAllMuscles(float duration);
    void ActivePin(bool active);
    void TweenPuppetPin(float pinValue);
    void OnPartKilled(Parts::TobbleSkeletonPart* part);
    float CachedPinWeight() const { return cachedPinWeight; }
    // The influence of a torn-off part, or none.
    const float* Influence(TobbleBodyPartsFlags part) const;
    void Drop() override;

private:
    void FixedStep();
    void OnPartKilledEvent(const std::any& argument);

    TobblePuppet* puppet;
    TobbleMuscleGroups* muscleGroups;
    std::shared_ptr<Configs::TobblePuppetConfig> config;
    std::unordered_map<int, float> influences;
    float cachedPinWeight = 1.0f;
};

}  // namespace Game::TobbleModule
