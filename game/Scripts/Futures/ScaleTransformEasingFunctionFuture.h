#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"

namespace Futures {

// Scales a transform's local scale along an easing curve over a time (weapon icons, damage marks, the
// trash bin). A UI layout rectangle keeps depth scale 1 while it runs. Only a finished run sets the end
// scale; a cancelled one leaves the last frame's scale. Cancels itself once the transform is gone.
class ScaleTransformEasingFunctionFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using Ease = Common::EasingFunctions::EasingFunction::Ease;

    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, const engine::Vector3& start,
                                       const engine::Vector3& end, Ease ease, float time);
    // Both depths are the current local depth scale.
    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, const engine::Vector2& start,
                                       const engine::Vector2& end, Ease ease, float time);
    // From the current local scale.
    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, const engine::Vector3& end,
                                       Ease ease, float time);
    // From the current local scale; the end depth is the current one.
    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, const engine::Vector2& end,
                                       Ease ease, float time);
    // Uniform: (s, s, 1) to (e, e, 1) on a UI rectangle, (s, s, s) to (e, e, e) on any other transform.
    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, float start, float end,
                                       Ease ease, float time);
    // Uniform from the current local scale.
    ScaleTransformEasingFunctionFuture(engine::Ref<engine::Transform> transform, float end, Ease ease,
                                       float time);

    void SetScale(const engine::Vector3& scale);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    static engine::Vector3 Uniform(bool isRect, float scale);

    engine::Ref<engine::Transform> transform;
    engine::Vector3 startScale;
    engine::Vector3 endScale;
    Common::EasingFunctions::EasingFunction::Function func;
    float time;
    bool isRect;
    float timeElapsed = 0.0f;
};

}  // namespace Futures
