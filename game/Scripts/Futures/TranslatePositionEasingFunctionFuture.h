#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"

namespace Futures {

// Moves a transform's world or local position along an easing curve over a time, or chases another
// transform's world position (items flying to a point, weapons moving along their path). Ends on the end
// position (the chased target's position), also when cancelled. A chase whose target goes away carries
// on to the target's last known position.
class TranslatePositionEasingFunctionFuture final
    : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using Ease = Common::EasingFunctions::EasingFunction::Ease;

    TranslatePositionEasingFunctionFuture(engine::Ref<engine::Transform> transform,
                                          const engine::Vector3& start, const engine::Vector3& end, Ease ease,
                                          float time, bool isLocal);
    // From the current local (isLocal) or world position.
    TranslatePositionEasingFunctionFuture(engine::Ref<engine::Transform> transform,
                                          const engine::Vector3& end, Ease ease, float time, bool isLocal);
    // The chase: from the current world position to wherever the target is on each frame.
    TranslatePositionEasingFunctionFuture(engine::Ref<engine::Transform> transform,
                                          engine::Ref<engine::Transform> targetTransform, Ease ease,
                                          float time);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    void SetPosition(const engine::Vector3& position);
    engine::Vector3 Ease3(const engine::Vector3& to, float f) const;
    bool IsChase() const { return isChase; }

    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 start;
    // For the chase, the target's last known world position.
    engine::Vector3 end;
    Common::EasingFunctions::EasingFunction::Function func;
    float time;
    bool isLocal;
    bool isChase = false;
    float counter = 0.0f;
};

}  // namespace Futures
