/*
 * Moves an alpha in a straight line between two clamped ends. OnRun finishes at once when the ends
 * match; otherwise UpdateStep adds frame time until the duration is over or the target is gone.
 * OnComplete writes the end alpha.
 */
#include "game/Scripts/Futures/CanvasAlphaFuture.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Mathf;

CanvasAlphaFuture::CanvasAlphaFuture(AlphaTarget canvasGroup_, float startAlpha_, float endAlpha_,
                                     float time_)
    : canvasGroup(std::move(canvasGroup_)),
      startAlpha(Mathf::Clamp01(startAlpha_)),
      endAlpha(Mathf::Clamp01(endAlpha_)),
      time(time_) {}

// The alpha is read at construction, not at run, and an empty target throws here. The handle is
// copied, not moved, because argument evaluation order is unspecified and Get needs it intact.
CanvasAlphaFuture::CanvasAlphaFuture(AlphaTarget canvasGroup_, float endAlpha_, float time_)
    : CanvasAlphaFuture(canvasGroup_, canvasGroup_.Get(), endAlpha_, time_) {}

void CanvasAlphaFuture::OnRun() {
    // A replay after Reuse starts over.
    timeElapsed = 0.0f;
    if (Mathf::Approximately(startAlpha, endAlpha)) {
        Complete(false);
        return;
    }
    LoopOn(Loops::UPDATE, Action(this, &CanvasAlphaFuture::UpdateStep), false);
    Play();
}

void CanvasAlphaFuture::UpdateStep() {
    if (!canvasGroup.Exists()) {
        Cancel();
        return;
    }
    timeElapsed += engine::Time::DeltaTime();
    const float f = timeElapsed / time;
    // Written so that 0/0 (no time, frozen clock) finishes instead of writing NaN.
    if (!(f < 1.0f)) {
        Complete(false);
        return;
    }
    // From 0.2 to 1 at half time this writes 0.6. OnRun does not write the start alpha, so it
    // first shows through here.
    canvasGroup.Set(startAlpha + Mathf::Clamp01(f) * (endAlpha - startAlpha));
}

void CanvasAlphaFuture::OnComplete() {
    if (canvasGroup.Exists()) {
        canvasGroup.Set(endAlpha);
    }
}

}  // namespace Futures
