/*
 * Tests the boxed values of a Java callback against the stored callback, then runs it on the
 * calling thread or hands it to the scheduler, as the stored time decides. An unset callback
 * swallows the values without a log line.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidCallback.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/SchedulerHandOver.h"

namespace {

std::string Describe(const engine::JavaArgs& args) {
    std::string text = "(";
    for (const auto& arg : args) {
        text += engine::JavaValueDescriptor(arg);
    }
    return text + ")";
}

}  // namespace

void ZkAndroidCallback::Setup(Callback callback, float t) {
    proxyCallback = std::move(callback);
    time = t;
}

void ZkAndroidCallback::DynamicInvoke(const engine::JavaArgs& args, const void* target) const {
    if (!proxyCallback) {
        return;
    }
    if (proxyCallback.fits && !proxyCallback.fits(args)) {
        engine::Log::Error("[ZkAndroidCallback] OnCallback" + Describe(args) +
                           " does not fit the callback's parameters; dropped");
        return;
    }
    if (time < 0.0f || std::isnan(time)) {
        proxyCallback.invoke(args);
        return;
    }
    // The lambda holds its own copies of the function and the values, so a delayed run needs
    // neither this object nor the caller's list.
    Modules::General::SchedulerHandOver::CallWithDelay(
        target, [invoke = proxyCallback.invoke, args] { invoke(args); }, time, true);
}
