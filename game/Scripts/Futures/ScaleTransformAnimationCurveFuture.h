#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Futures {

// Scales a transform's local scale along one animation curve per axis over a duration (the KO popup's
// image, shop cards): scale = start + (end - start) * curve(elapsed / duration). Without a depth curve
// the depth scale is left alone. Only a finished run sets the scale at progress 1; a cancelled one
// leaves the last frame's scale. Cancels itself once the transform is gone. Curves are copied.
class ScaleTransformAnimationCurveFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using Curve = std::optional<engine::AnimationCurve>;

    // A missing y curve follows the x curve; a missing z curve follows it too, except on a UI rectangle.
    ScaleTransformAnimationCurveFuture(engine::Ref<engine::Transform> transform, const engine::Vector3& start,
                                       const engine::Vector3& end, float duration, Curve xCurve, Curve yCurve,
                                       Curve zCurve);
    // From the current local scale.
    ScaleTransformAnimationCurveFuture(engine::Ref<engine::Transform> transform, const engine::Vector3& end,
                                       float duration, Curve xCurve, Curve yCurve, Curve zCurve);
    // From the current local scale to (end, end, end).
    ScaleTransformAnimationCurveFuture(engine::Ref<engine::Transform> transform, float end, float duration,
                                       Curve xCurve, Curve yCurve, Curve zCurve);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    engine::Vector3 GetScale(float progress) const;
    void SetScale(const engine::Vector3& scale);
    static float At(const Curve& curve, float progress) { return curve ? curve->Evaluate(progress) : 0.0f; }

    engine::Ref<engine::Transform> transform;
    Curve xCurve;
    Curve yCurve;
    Curve zCurve;
    engine::Vector3 startScale;
    engine::Vector3 diff;
    float duration;
    bool isVolumetric;
    float timeElapsed = 0.0f;
};

}  // namespace Futures
