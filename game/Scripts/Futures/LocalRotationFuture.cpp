/*
 * Interpolates a local rotation from one quaternion to another, one step per update. OnRun writes
 * the start and registers UpdateStep, which writes the in-between rotations. The exact target is
 * written in OnComplete alone, so each way of ending shares that one write.
 */
#include "game/Scripts/Futures/LocalRotationFuture.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Quaternion;

LocalRotationFuture::LocalRotationFuture(engine::Ref<engine::Transform> transform_, const Quaternion& from_,
                                         const Quaternion& to_, float duration_)
    : transform(transform_), from(from_), to(to_), duration(duration_) {}

// The start is the local rotation, the space the future writes in: starting from the world rotation
// would jump under a rotated parent.
LocalRotationFuture::LocalRotationFuture(engine::Ref<engine::Transform> transform_, const Quaternion& to_,
                                         float duration_)
    : LocalRotationFuture(transform_, transform_->LocalRotation(), to_, duration_) {}

void LocalRotationFuture::OnRun() {
    elapsed = 0.0f;
    // A near-zero duration finishes here, before the loop starts, so UpdateStep never divides by
    // zero.
    if (engine::Mathf::Approximately(duration, 0.0f)) {
        Complete(false);
        return;
    }
    if (transform) {
        transform->SetLocalRotation(from);
    }
    LoopOn(Loops::UPDATE, Action(this, &LocalRotationFuture::UpdateStep), false);
    Play();
}

void LocalRotationFuture::UpdateStep() {
    if (!transform) {
        Cancel();
        return;
    }
    elapsed += engine::Time::DeltaTime();
    const float f = elapsed / duration;
    // No rotation is written on this last step because OnComplete sets the target. With a duration
    // of 0.5, an elapsed 0.6 gives 1.2 and ends here.
    if (f >= 1.0f) {
        Complete(false);
        return;
    }
    transform->SetLocalRotation(Quaternion::Lerp(from, to, f));
}

void LocalRotationFuture::OnComplete() {
    if (transform) {
        transform->SetLocalRotation(to);
    }
}

}  // namespace Futures
