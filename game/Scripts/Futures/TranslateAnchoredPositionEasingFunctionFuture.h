#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"
#include "game/Scripts/Futures/AnchoredPositionTarget.h"

namespace Futures {

// Slides a UI layout rectangle's anchored position along an easing curve over a time (cards sliding to
// their place, panels coming in); ends on the end position, also when cancelled.
class TranslateAnchoredPositionEasingFunctionFuture final
    : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    using Ease = Common::EasingFunctions::EasingFunction::Ease;

    TranslateAnchoredPositionEasingFunctionFuture(AnchoredPositionTarget rectTransform,
                                                  const engine::Vector2& start, const engine::Vector2& end,
                                                  Ease ease, float time);
    // From the current anchored position.
    TranslateAnchoredPositionEasingFunctionFuture(AnchoredPositionTarget rectTransform,
                                                  const engine::Vector2& end, Ease ease, float time);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();

    AnchoredPositionTarget rectTransform;
    engine::Vector2 start;
    engine::Vector2 end;
    Common::EasingFunctions::EasingFunction::Function func;
    float time;
    float counter = 0.0f;
};

}  // namespace Futures
