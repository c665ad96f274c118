/*
 * Runs a cancellable loop that compares the engine's reachability with the last stored value and
 * tells the editor source when they differ.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditorHandler.h"

#include "engine/async/Tasks.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditor.h"

namespace Modules::Networking {

ReachabilityEditorHandler::~ReachabilityEditorHandler() {
    cancellationTokenSource.Cancel();
}

void ReachabilityEditorHandler::Initialize(ReachabilityEditor& source) {
    reachability = &source;
    // This value is the baseline for the loop: starting on WiFi, for example, reports nothing
    // until the reachability changes.
    applicationNetworkReachability = engine::Device::InternetReachability();
    // A second Initialize has to stop the earlier loop, or two would poll side by side. The fresh
    // source then gives the new loop a token that is not yet cancelled.
    cancellationTokenSource.Cancel();
    cancellationTokenSource = engine::CancellationTokenSource();
    CheckNetworkReachability(cancellationTokenSource.Token(), NetworkReachabilityCheckFrequency)
        .Forget("ReachabilityEditorHandler");
}

void ReachabilityEditorHandler::SetApplicationNetworkReachability(engine::NetworkReachability value) {
    if (value == applicationNetworkReachability) {
        return;
    }
    // Stored before the report, so a listener that reads ApplicationNetworkReachability sees the
    // new value.
    applicationNetworkReachability = value;
    if (reachability != nullptr) {
        reachability->InternetReachabilityChanged(value);
    }
}

void ReachabilityEditorHandler::StopChecking() {
    cancellationTokenSource.Cancel();
}

engine::Task<> ReachabilityEditorHandler::CheckNetworkReachability(engine::CancellationToken token,
                                                                   float frequency) {
    while (!token.IsCancellationRequested()) {
        SetApplicationNetworkReachability(engine::Device::InternetReachability());
        // Despite its name, frequency is a period in seconds: 1.0f gives a delay of 1000
        // milliseconds, and a larger value polls less often.
        co_await engine::Tasks::Delay(static_cast<int>(frequency * 1000.0f), engine::TimeClock::Realtime,
                                      token);
    }
}

}  // namespace Modules::Networking
