#pragma once

#include <functional>

namespace Modules::Advertising {

// A countdown stepped by its owner: it runs its callback once, when a step takes it below zero.
class SimpleTimer {
public:
    SimpleTimer() = default;
    SimpleTimer(float duration, std::function<void()> callback);

    float RemainingTime() const noexcept { return remainingTime; }
    void SetRemainingTime(float value) noexcept { remainingTime = value; }

    // Starts again; a duration of (about) zero runs the callback at once.
    void ResetTimer(float duration, std::function<void()> callback = {});
    // Only while time remains: subtracts the step; below zero the timer stops at 0 and runs the
    // callback, exactly zero stops it without the callback.
    void CustomUpdate(float delay);

private:
    float remainingTime = 0.0F;
    std::function<void()> completeCallback;
};

}  // namespace Modules::Advertising
