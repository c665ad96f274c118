#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Futures/AlphaTarget.h"

namespace Futures {

// Fades a UI canvas group's alpha linearly over a time; ends on the end alpha, also when cancelled.
// Popups, the blood overlay and window transitions run it. Both alphas are clamped to 0..1.
class CanvasAlphaFuture final : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
public:
    CanvasAlphaFuture(AlphaTarget canvasGroup, float startAlpha, float endAlpha, float time);
    // Starts from the group's alpha now.
    CanvasAlphaFuture(AlphaTarget canvasGroup, float endAlpha, float time);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();

    AlphaTarget canvasGroup;
    float startAlpha;
    float endAlpha;
    float time;
    float timeElapsed = 0.0f;
};

}  // namespace Futures
