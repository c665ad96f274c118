/*
 * Swings a transform about z by a sine of its progress. OnRun zeroes the clock and the angle and
 * puts UpdateStep on the update loop. Each step adds the frame time, then writes a new angle or
 * finishes, and OnComplete levels the transform.
 */
#include "game/Scripts/Futures/AngleShakeFuture.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;

AngleShakeFuture::AngleShakeFuture(engine::Ref<engine::Transform> transform_, float shakingAngle_,
                                   float frequency_, float time_)
    : transform(transform_), shakingAngle(shakingAngle_), frequency(frequency_), time(time_) {}

void AngleShakeFuture::SetZ(float degrees) {
    if (!transform) {
        return;
    }
    // Read afresh on each write, so x and y changes made elsewhere during the shake survive.
    const engine::Vector3 euler = transform->EulerAngles();
    transform->SetEulerAngles(engine::Vector3(euler.x, euler.y, degrees));
}

void AngleShakeFuture::OnRun() {
    counter = 0.0f;
    SetZ(0.0f);
    LoopOn(Loops::UPDATE, Action(this, &AngleShakeFuture::UpdateStep), false);
    Play();
}

void AngleShakeFuture::UpdateStep() {
    if (!transform) {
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
    const float a = std::sin(f * frequency);
    // With shakingAngle 10, a sine of 1 gives 10 degrees, 0 gives -10 and -1 gives -30; the first
    // steps therefore start near -10, not 0.
    SetZ((2.0f * a - 1.0f) * shakingAngle);
}

void AngleShakeFuture::OnComplete() {
    SetZ(0.0f);
}

}  // namespace Futures
