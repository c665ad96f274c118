#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Futures {

// Rocks a transform about z for a time (the roulette's weapon card): each frame the world z angle is
// (2 sin(progress * frequency) - 1) * shakingAngle degrees, so it tilts up to three times the angle one
// way and once the other. Starts and ends (also when cancelled) with z = 0, keeping x and y.
class AngleShakeFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    // frequency: radians per unit of progress.
    AngleShakeFuture(engine::Ref<engine::Transform> transform, float shakingAngle, float frequency,
                     float time);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    void SetZ(float degrees);

    engine::Ref<engine::Transform> transform;
    float shakingAngle;
    float frequency;
    float time;
    float counter = 0.0f;
};

}  // namespace Futures
