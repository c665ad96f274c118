/*
 * Blends a colour from one value to another over a time. The shorter constructors read the target,
 * work out both end colours and delegate to the full one, so the run itself needs only from and
 * to. OnRun writes the first colour and puts UpdateStep on the update loop, and OnComplete writes
 * the last.
 */
#include "game/Scripts/Futures/ColorTargetFuture.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Futures {

using Basement::ZuvekFramework::AppEngine::Loops;
using engine::Color;

ColorTargetFuture::ColorTargetFuture(ColorTarget target_, const Color& from_, const Color& to_, float time_)
    : target(std::move(target_)), from(from_), to(to_), time(time_) {}

// The colour is captured at construction, so a replay starts from that same colour, not from the
// one shown by then.
ColorTargetFuture::ColorTargetFuture(ColorTarget target_, const Color& to_, float time_)
    : ColorTargetFuture(target_, target_.Get(), to_, time_) {}

// Both ends share the target's current red, green and blue, so only alpha moves.
ColorTargetFuture::ColorTargetFuture(ColorTarget target_, float fromAlpha, float toAlpha, float time_)
    : ColorTargetFuture(target_, WithAlpha(target_.Get(), fromAlpha), WithAlpha(target_.Get(), toAlpha),
                        time_) {}

ColorTargetFuture::ColorTargetFuture(ColorTarget target_, float toAlpha, float time_)
    : ColorTargetFuture(target_, target_.Get(), WithAlpha(target_.Get(), toAlpha), time_) {}

Color ColorTargetFuture::WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

void ColorTargetFuture::OnRun() {
    // A replay after Reuse starts over.
    elapsed = 0.0f;
    // Written at once so the start colour does not wait for the first step. If the target is gone,
    // the loop still starts and the first step cancels.
    if (target.Exists()) {
        target.Set(from);
    }
    LoopOn(Loops::UPDATE, Action(this, &ColorTargetFuture::UpdateStep), false);
    Play();
}

void ColorTargetFuture::UpdateStep() {
    if (!target.Exists()) {
        Cancel();
        return;
    }
    elapsed += engine::Time::DeltaTime();
    const float f = elapsed / time;
    // Written so that 0/0 (no time, frozen clock) finishes instead of writing NaN.
    if (!(f < 1.0f)) {
        Complete(false);
        return;
    }
    // Here f is already below 1, so the clamp only matters for a negative value.
    const float t = engine::Mathf::Clamp01(f);
    // Red from 0.2 to 1 at t 0.25 gives 0.4.
    target.Set(Color(from.r + t * (to.r - from.r), from.g + t * (to.g - from.g), from.b + t * (to.b - from.b),
                     from.a + t * (to.a - from.a)));
}

void ColorTargetFuture::OnComplete() {
    if (target.Exists()) {
        target.Set(to);
    }
}

}  // namespace Futures
