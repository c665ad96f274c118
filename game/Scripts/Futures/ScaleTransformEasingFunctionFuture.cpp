/*
 * Eases a local scale from a start to an end, one step per update. The constructors reduce their
 * different inputs to two full vectors, and the rectangle test is made once at construction and
 * kept. OnRun resets the clock and registers UpdateStep, which writes the eased scale and
 * completes the future when the time is up. SetScale is the single place that writes to the
 * transform, and it does nothing once the transform is gone.
 */
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Futures/RectTransformCheck.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using Common::EasingFunctions::EasingFunction;
using engine::Vector2;
using engine::Vector3;

// Dereferences the transform for the rectangle test, so it must exist at construction, although it
// may disappear later.
ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& start, const Vector3& end, Ease ease,
    float time_)
    : transform(transform_),
      startScale(start),
      endScale(end),
      func(EasingFunction::GetEasingFunction(ease)),
      time(time_),
      isRect(RectTransformCheck::IsRect(*transform_)) {}

// Start and end get the same depth, read at construction, so there is no depth difference to ease
// between.
ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector2& start, const Vector2& end, Ease ease,
    float time_)
    : ScaleTransformEasingFunctionFuture(transform_, Vector3(start.x, start.y, transform_->LocalScale().z),
                                         Vector3(end.x, end.y, transform_->LocalScale().z), ease, time_) {}

ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& end, Ease ease, float time_)
    : ScaleTransformEasingFunctionFuture(transform_, transform_->LocalScale(), end, ease, time_) {}

ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector2& end, Ease ease, float time_)
    : ScaleTransformEasingFunctionFuture(transform_, transform_->LocalScale(),
                                         Vector3(end.x, end.y, transform_->LocalScale().z), ease, time_) {}

// The rectangle test is repeated here because the vectors must be built before the delegated
// constructor sets isRect.
ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, float start, float end, Ease ease, float time_)
    : ScaleTransformEasingFunctionFuture(transform_, Uniform(RectTransformCheck::IsRect(*transform_), start),
                                         Uniform(RectTransformCheck::IsRect(*transform_), end), ease, time_) {
}

ScaleTransformEasingFunctionFuture::ScaleTransformEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, float end, Ease ease, float time_)
    : ScaleTransformEasingFunctionFuture(transform_, transform_->LocalScale(),
                                         Uniform(RectTransformCheck::IsRect(*transform_), end), ease, time_) {
}

// A scale of 2 becomes (2, 2, 1) on a rectangle and (2, 2, 2) elsewhere.
Vector3 ScaleTransformEasingFunctionFuture::Uniform(bool rect, float scale) {
    return rect ? Vector3(scale, scale, 1.0f) : Vector3(scale, scale, scale);
}

void ScaleTransformEasingFunctionFuture::SetScale(const Vector3& scale) {
    if (transform) {
        transform->SetLocalScale(scale);
    }
}

void ScaleTransformEasingFunctionFuture::OnRun() {
    timeElapsed = 0.0f;
    // A near-zero time would make the division in UpdateStep useless, so the end scale is written
    // at once and the loop is never started.
    if (engine::Mathf::Approximately(time, 0.0f)) {
        SetScale(endScale);
        Complete(false);
        return;
    }
    // The start scale is not written here; the transform keeps its own scale until the first
    // UpdateStep.
    LoopOn(Loops::UPDATE, Action(this, &ScaleTransformEasingFunctionFuture::UpdateStep), false);
    Play();
}

// The end test follows the write, so the last frame may evaluate the curve past 1; OnComplete then
// sets the exact end in the same frame, before anything is drawn.
void ScaleTransformEasingFunctionFuture::UpdateStep() {
    if (!transform) {
        Cancel();
        return;
    }
    timeElapsed += engine::Time::DeltaTime();
    const float f = timeElapsed / time;
    // A rectangle's depth is held at 1 here whatever depths startScale and endScale carry.
    const float z = isRect ? 1.0f : func(startScale.z, endScale.z, f);
    SetScale(Vector3(func(startScale.x, endScale.x, f), func(startScale.y, endScale.y, f), z));
    if (timeElapsed >= time) {
        Complete(false);
    }
}

void ScaleTransformEasingFunctionFuture::OnComplete() {
    // Separates a finished run from a cancelled one, which must keep the scale of its last frame.
    if (isDone()) {
        SetScale(endScale);
    }
}

}  // namespace Futures
