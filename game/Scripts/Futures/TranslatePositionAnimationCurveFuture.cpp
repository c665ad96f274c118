/*
 * Moves a transform in the plane along two curves, one step per update. OnRun derives the offset
 * from start to end, writes the start and registers UpdateStep. PositionAt maps progress to a
 * point, both for the steps and for the last write in OnComplete.
 */
#include "game/Scripts/Futures/TranslatePositionAnimationCurveFuture.h"

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Vector2;
using engine::Vector3;

TranslatePositionAnimationCurveFuture::TranslatePositionAnimationCurveFuture(
    engine::Ref<engine::Transform> transform_, const Vector2& end_, const DynamicData& settings_)
    : TranslatePositionAnimationCurveFuture(
          transform_, Vector2(transform_->Position().x, transform_->Position().y), end_, settings_) {}

TranslatePositionAnimationCurveFuture::TranslatePositionAnimationCurveFuture(
    engine::Ref<engine::Transform> transform_, const Vector2& start_, const Vector2& end_,
    const DynamicData& settings_)
    : transform(transform_), start(start_), end(end_), settings(settings_) {}

// Needs positionOffset, which OnRun sets. Moving x from 2 to 6 with a curve value of 0.5 gives 4;
// a value of 1.25 overshoots to 7.
Vector3 TranslatePositionAnimationCurveFuture::PositionAt(float progress) const {
    return {start.x + positionOffset.x * settings.PositionCurve().Evaluate(progress),
            start.y + positionOffset.y * settings.PositionYCurve().Evaluate(progress), 0.0f};
}

void TranslatePositionAnimationCurveFuture::OnRun() {
    timer = 0.0f;
    positionOffset = end - start;
    if (!transform) {
        Cancel();
        return;
    }
    transform->SetPosition(Vector3(start.x, start.y, 0.0f));
    LoopOn(Loops::UPDATE, Action(this, &TranslatePositionAnimationCurveFuture::UpdateStep), false);
    Play();
}

void TranslatePositionAnimationCurveFuture::UpdateStep() {
    if (!transform) {
        Cancel();
        return;
    }
    timer += engine::Time::DeltaTime();
    const float f = timer / settings.TransformDuration();
    // Written so that 0/0 (no duration, frozen clock) finishes instead of writing NaN.
    if (!(f < 1.0f)) {
        Complete(false);
        return;
    }
    transform->SetPosition(PositionAt(f));
}

void TranslatePositionAnimationCurveFuture::OnComplete() {
    // The final point is read from the curves at progress 1, so it equals the end only where both
    // curves reach 1 there. A cancelled run skips this write.
    if (isDone() && transform) {
        transform->SetPosition(PositionAt(1.0f));
    }
}

}  // namespace Futures
