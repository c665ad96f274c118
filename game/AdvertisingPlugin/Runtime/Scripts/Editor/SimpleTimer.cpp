/*
 * Counts a duration down by the steps its owner passes in, and runs a callback when a step takes
 * it below zero.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/SimpleTimer.h"

#include <cmath>
#include <limits>

namespace Modules::Advertising {

SimpleTimer::SimpleTimer(float duration, std::function<void()> callback) {
    ResetTimer(duration, std::move(callback));
}

void SimpleTimer::ResetTimer(float duration, std::function<void()> callback) {
    remainingTime = duration;
    completeCallback = std::move(callback);
    const float epsilon = std::numeric_limits<float>::denorm_min() * 8.0F;
    // A zero duration completes inside this call, even during construction; a negative one never
    // runs the callback.
    if (std::fabs(duration) < epsilon && completeCallback) {
        completeCallback();
    }
}

void SimpleTimer::CustomUpdate(float delay) {
    if (remainingTime <= 0.0F) {
        return;
    }
    remainingTime -= delay;
    if (remainingTime < 0.0F) {
        // Set before the callback runs, so a reset made there is not overwritten.
        remainingTime = 0.0F;
        if (completeCallback) {
            // Copied: the callback may reset this timer.
            auto callback = completeCallback;
            callback();
        }
    }
}

}  // namespace Modules::Advertising
