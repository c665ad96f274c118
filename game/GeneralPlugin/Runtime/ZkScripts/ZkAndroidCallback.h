#pragma once

#include <functional>

#include "engine/platform/java/JavaValue.h"

// A managed callback with its timing, as a callback proxy holds it. The callback takes the values
// the Java side sent, still boxed; `fits` says whether they match its parameters.
class ZkAndroidCallback {
public:
    struct Callback {
        std::function<bool(const engine::JavaArgs&)> fits;
        std::function<void(const engine::JavaArgs&)> invoke;
        explicit operator bool() const noexcept { return static_cast<bool>(invoke); }
    };

    void Setup(Callback callback, float t);
    const Callback& ProxyCallback() const noexcept { return proxyCallback; }
    float Time() const noexcept { return time; }

    // Values that do not fit the callback are logged and dropped. Below zero (or NaN) the callback
    // runs at once on the calling thread; zero or more, on the main thread through the scheduler
    // after `time` seconds of unscaled time, owned by `target` (the scheduler itself when null).
    void DynamicInvoke(const engine::JavaArgs& args, const void* target) const;

private:
    Callback proxyCallback;
    float time = -1.0f;
};
