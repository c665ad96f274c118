/*
 * Drives a local scale through per-axis curves, one step per update. The constructors settle which
 * curve each axis uses, and whether depth is animated at all follows from that choice. OnRun
 * writes the start scale and registers UpdateStep; GetScale turns progress into a scale for the
 * steps and for the final write in OnComplete.
 */
#include "game/Scripts/Futures/ScaleTransformAnimationCurveFuture.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Futures/RectTransformCheck.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Vector3;

// The y and z fallbacks copy the member xCurve, not the moved-from parameter, so xCurve must stay
// declared before them, and zCurve before isVolumetric. The transform is dereferenced when no z
// curve is given, so it must exist then.
ScaleTransformAnimationCurveFuture::ScaleTransformAnimationCurveFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& start, const Vector3& end, float duration_,
    Curve xCurve_, Curve yCurve_, Curve zCurve_)
    : transform(transform_),
      xCurve(std::move(xCurve_)),
      yCurve(yCurve_ ? std::move(yCurve_) : xCurve),
      zCurve(zCurve_ ? std::move(zCurve_)
                     : (RectTransformCheck::IsRect(*transform_) ? std::nullopt : xCurve)),
      startScale(start),
      diff(end - start),
      duration(duration_),
      isVolumetric(zCurve.has_value()) {}

ScaleTransformAnimationCurveFuture::ScaleTransformAnimationCurveFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& end, float duration_, Curve xCurve_,
    Curve yCurve_, Curve zCurve_)
    : ScaleTransformAnimationCurveFuture(transform_, transform_->LocalScale(), end, duration_,
                                         std::move(xCurve_), std::move(yCurve_), std::move(zCurve_)) {}

ScaleTransformAnimationCurveFuture::ScaleTransformAnimationCurveFuture(
    engine::Ref<engine::Transform> transform_, float end, float duration_, Curve xCurve_, Curve yCurve_,
    Curve zCurve_)
    : ScaleTransformAnimationCurveFuture(transform_, transform_->LocalScale(), Vector3(end, end, end),
                                         duration_, std::move(xCurve_), std::move(yCurve_),
                                         std::move(zCurve_)) {}

// Reads the transform when depth is not animated, so callers check it first. With start 1, end 3
// and a curve value of 0.5, an axis gets 2.
Vector3 ScaleTransformAnimationCurveFuture::GetScale(float progress) const {
    const float z = isVolumetric ? startScale.z + diff.z * At(zCurve, progress) : transform->LocalScale().z;
    return {startScale.x + diff.x * At(xCurve, progress), startScale.y + diff.y * At(yCurve, progress), z};
}

void ScaleTransformAnimationCurveFuture::SetScale(const Vector3& scale) {
    transform->SetLocalScale(scale);
}

void ScaleTransformAnimationCurveFuture::OnRun() {
    timeElapsed = 0.0f;
    if (!transform) {
        Cancel();
        return;
    }
    SetScale(Vector3(startScale.x, startScale.y, isVolumetric ? startScale.z : transform->LocalScale().z));
    if (engine::Mathf::Approximately(duration, 0.0f)) {
        // Jumps straight to the end of the curves, since dividing by a near-zero duration would
        // give no usable progress.
        SetScale(GetScale(1.0f));
        Complete(false);
        return;
    }
    LoopOn(Loops::UPDATE, Action(this, &ScaleTransformAnimationCurveFuture::UpdateStep), false);
    Play();
}

void ScaleTransformAnimationCurveFuture::UpdateStep() {
    if (!transform) {
        Cancel();
        return;
    }
    timeElapsed += engine::Time::DeltaTime();
    // Progress can pass 1 on the last frame: 0.55 elapsed of 0.5 evaluates at 1.1. OnComplete then
    // writes the scale for exactly 1.
    SetScale(GetScale(timeElapsed / duration));
    if (timeElapsed >= duration) {
        Complete(false);
    }
}

void ScaleTransformAnimationCurveFuture::OnComplete() {
    if (isDone() && transform) {
        SetScale(GetScale(1.0f));
    }
}

}  // namespace Futures
