/*
 * Eases an anchored position from start to end, one step per update. OnRun places the rectangle at
 * the start and registers UpdateStep, which writes positions for progress below 1. The end
 * position is left to OnComplete, so a finish and a cancel land on the same point.
 */
#include "game/Scripts/Futures/TranslateAnchoredPositionEasingFunctionFuture.h"

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using Common::EasingFunctions::EasingFunction;
using engine::Vector2;

TranslateAnchoredPositionEasingFunctionFuture::TranslateAnchoredPositionEasingFunctionFuture(
    AnchoredPositionTarget rectTransform_, const Vector2& start_, const Vector2& end_, Ease ease, float time_)
    : rectTransform(std::move(rectTransform_)),
      start(start_),
      end(end_),
      func(EasingFunction::GetEasingFunction(ease)),
      time(time_) {}

// The target is passed on as a copy, not moved: the order in which arguments are evaluated is not
// fixed, so a move could empty it before Get() reads the position.
TranslateAnchoredPositionEasingFunctionFuture::TranslateAnchoredPositionEasingFunctionFuture(
    AnchoredPositionTarget rectTransform_, const Vector2& end_, Ease ease, float time_)
    : TranslateAnchoredPositionEasingFunctionFuture(rectTransform_, rectTransform_.Get(), end_, ease, time_) {
}

void TranslateAnchoredPositionEasingFunctionFuture::OnRun() {
    counter = 0.0f;
    if (rectTransform.Exists()) {
        rectTransform.Set(start);
    }
    LoopOn(Loops::UPDATE, Action(this, &TranslateAnchoredPositionEasingFunctionFuture::UpdateStep), false);
    Play();
}

void TranslateAnchoredPositionEasingFunctionFuture::UpdateStep() {
    if (!rectTransform.Exists()) {
        Cancel();
        return;
    }
    counter += engine::Time::DeltaTime();
    const float f = counter / time;
    // Written so that 0/0 (no time, frozen clock) finishes instead of writing NaN.
    if (!(f < 1.0f)) {
        Complete(false);
        return;
    }
    rectTransform.Set(Vector2(func(start.x, end.x, f), func(start.y, end.y, f)));
}

void TranslateAnchoredPositionEasingFunctionFuture::OnComplete() {
    // A cancel caused by a vanished rectangle also ends up here, so it must be checked again.
    if (rectTransform.Exists()) {
        rectTransform.Set(end);
    }
}

}  // namespace Futures
