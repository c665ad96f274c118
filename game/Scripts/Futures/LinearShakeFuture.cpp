/*
 * Shakes a transform by adding an offset to its position on each update until the time has run
 * out. OnRun resets the clock and puts UpdateStep on the update loop, and OnComplete does the
 * optional restore. The restore point is read at construction, so a move made between construction
 * and run is undone too.
 */
#include "game/Scripts/Futures/LinearShakeFuture.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Vector3;

LinearShakeFuture::LinearShakeFuture(engine::Ref<engine::Transform> transform_,
                                     const engine::Vector2& shakingAmplitude_, float frequency_, float time_,
                                     bool returnToStartPositionOnComplete_)
    : transform(transform_),
      shakingAmplitude(shakingAmplitude_),
      frequency(frequency_),
      time(time_),
      returnToStartPositionOnComplete(returnToStartPositionOnComplete_),
      startPosition(transform_->Position()) {}

void LinearShakeFuture::OnRun() {
    counter = 0.0f;
    LoopOn(Loops::UPDATE, Action(this, &LinearShakeFuture::UpdateStep), false);
    Play();
}

void LinearShakeFuture::UpdateStep() {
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
    // The sine's angle reaches frequency radians at the end of the run, so 6.28 gives about one
    // cycle whatever the time. The factor lies between -3 and 1.
    const float a = 2.0f * std::sin(f * frequency) - 1.0f;
    transform->SetPosition(transform->Position() +
                           Vector3(a * shakingAmplitude.x, a * shakingAmplitude.y, 0.0f));
}

void LinearShakeFuture::OnComplete() {
    if (returnToStartPositionOnComplete && transform) {
        transform->SetPosition(startPosition);
    }
}

}  // namespace Futures
