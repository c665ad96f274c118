#pragma once

#include "engine/math/Color.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"
#include "game/Scripts/Futures/ColorTarget.h"

namespace Futures {

// The shared body of the image and sprite colour futures: sets the start colour at run, moves each
// RGBA channel linearly to the end colour over the time, and ends on the end colour, also when
// cancelled. The four constructor forms take whole colours or only alphas over the current colour.
class ColorTargetFuture : public Basement::ZuvekFramework::AppEngine::FutureBehaviour {
protected:
    ColorTargetFuture(ColorTarget target, const engine::Color& from, const engine::Color& to, float time);
    // From the current colour.
    ColorTargetFuture(ColorTarget target, const engine::Color& to, float time);
    // The current colour with the two alphas.
    ColorTargetFuture(ColorTarget target, float fromAlpha, float toAlpha, float time);
    // From the current colour to the current colour with the alpha.
    ColorTargetFuture(ColorTarget target, float toAlpha, float time);

    void OnRun() override;
    void OnComplete() override;

private:
    void UpdateStep();
    static engine::Color WithAlpha(engine::Color color, float alpha);

    ColorTarget target;
    engine::Color from;
    engine::Color to;
    float time;
    float elapsed = 0.0f;
};

}  // namespace Futures
