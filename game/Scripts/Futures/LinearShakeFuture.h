#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Futures {

// Jiggles a transform's world position for a time (a card that cannot be afforded): each frame adds
// (2 sin(progress * frequency) - 1) * amplitude to wherever the transform is, so the offsets add up.
// With returnToStartPositionOnComplete the end (also a cancel) puts it back where it stood when the
// future was made.
class LinearShakeFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    LinearShakeFuture(engine::Ref<engine::Transform> transform, const engine::Vector2& shakingAmplitude,
                      float frequency, float time, bool returnToStartPositionOnComplete);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();

    engine::Ref<engine::Transform> transform;
    engine::Vector2 shakingAmplitude;
    float frequency;
    float time;
    bool returnToStartPositionOnComplete;
    float counter = 0.0f;
    engine::Vector3 startPosition;
};

}  // namespace Futures
