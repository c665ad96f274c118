#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Futures {

// Turns a transform's local rotation from one rotation to another by normalised linear interpolation
// over a duration; ends on the target rotation, also when cancelled. Window effects and the spline
// flyer of the weapons run it.
class LocalRotationFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    LocalRotationFuture(engine::Ref<engine::Transform> transform, const engine::Quaternion& from,
                        const engine::Quaternion& to, float duration);
    // From the transform's local rotation now.
    LocalRotationFuture(engine::Ref<engine::Transform> transform, const engine::Quaternion& to,
                        float duration);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();

    engine::Ref<engine::Transform> transform;
    engine::Quaternion from;
    engine::Quaternion to;
    float duration;
    float elapsed = 0.0f;
};

}  // namespace Futures
