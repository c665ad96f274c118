/*
 * Eases a position in local or world space towards a fixed point or a moving target transform.
 * OnRun writes the start and registers UpdateStep, which refreshes the end while chasing and
 * writes the eased point. SetPosition picks the space and ignores a missing transform. OnComplete
 * places the transform on the end, so finishing and cancelling both land there.
 */
#include "game/Scripts/Futures/TranslatePositionEasingFunctionFuture.h"

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using Common::EasingFunctions::EasingFunction;
using engine::Vector3;

TranslatePositionEasingFunctionFuture::TranslatePositionEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& start_, const Vector3& end_, Ease ease,
    float time_, bool isLocal_)
    : transform(transform_),
      start(start_),
      end(end_),
      func(EasingFunction::GetEasingFunction(ease)),
      time(time_),
      isLocal(isLocal_) {}

// The start is read in the same space SetPosition will write in; mixing the two would make the
// transform jump under a moved parent.
TranslatePositionEasingFunctionFuture::TranslatePositionEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, const Vector3& end_, Ease ease, float time_, bool isLocal_)
    : TranslatePositionEasingFunctionFuture(transform_,
                                            isLocal_ ? transform_->LocalPosition() : transform_->Position(),
                                            end_, ease, time_, isLocal_) {}

// Chasing works in world space, because the two transforms may have different parents. Without a
// target the end is the transform's own position, so it stays in place.
TranslatePositionEasingFunctionFuture::TranslatePositionEasingFunctionFuture(
    engine::Ref<engine::Transform> transform_, engine::Ref<engine::Transform> targetTransform_, Ease ease,
    float time_)
    : transform(transform_),
      targetTransform(targetTransform_),
      start(transform_->Position()),
      end(targetTransform_ ? targetTransform_->Position() : transform_->Position()),
      func(EasingFunction::GetEasingFunction(ease)),
      time(time_),
      isLocal(false),
      isChase(true) {}

void TranslatePositionEasingFunctionFuture::SetPosition(const Vector3& position) {
    if (!transform) {
        return;
    }
    if (isLocal) {
        transform->SetLocalPosition(position);
    } else {
        transform->SetPosition(position);
    }
}

Vector3 TranslatePositionEasingFunctionFuture::Ease3(const Vector3& to, float f) const {
    return {func(start.x, to.x, f), func(start.y, to.y, f), func(start.z, to.z, f)};
}

void TranslatePositionEasingFunctionFuture::OnRun() {
    counter = 0.0f;
    // The limit is on the squared distance, so 1e-10 means closer than 0.00001 units. Such a chase
    // completes without entering the loop.
    if (IsChase() && targetTransform && transform &&
        (targetTransform->Position() - transform->Position()).SqrMagnitude() < 1e-10f) {
        Complete(false);
        return;
    }
    SetPosition(start);
    LoopOn(Loops::UPDATE, Action(this, &TranslatePositionEasingFunctionFuture::UpdateStep), false);
    Play();
}

void TranslatePositionEasingFunctionFuture::UpdateStep() {
    if (!transform) {
        Cancel();
        return;
    }
    counter += engine::Time::DeltaTime();
    // The start stays fixed while the end follows the target. If the target disappears, the last
    // position read remains the end.
    if (IsChase() && targetTransform) {
        end = targetTransform->Position();
    }
    const float f = counter / time;
    // Written so that 0/0 (no time, frozen clock) finishes instead of writing NaN.
    if (!(f < 1.0f)) {
        Complete(false);
        return;
    }
    SetPosition(Ease3(end, f));
}

// Reads the target once more because a cancel, or the early finish in OnRun, can come without an
// UpdateStep having refreshed the end.
void TranslatePositionEasingFunctionFuture::OnComplete() {
    if (IsChase() && targetTransform) {
        end = targetTransform->Position();
    }
    SetPosition(end);
}

}  // namespace Futures
