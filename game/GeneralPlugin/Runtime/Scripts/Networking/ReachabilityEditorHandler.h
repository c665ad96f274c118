#pragma once

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/platform/system/NetworkReachability.h"

namespace Modules::Networking {

class ReachabilityEditor;

// Polls the engine's internet reachability every second of real time (main thread) and reports a
// changed value to its editor source, until StopChecking.
class ReachabilityEditorHandler {
public:
    static constexpr float NetworkReachabilityCheckFrequency = 1.0f;

    ReachabilityEditorHandler() = default;
    ~ReachabilityEditorHandler();
    ReachabilityEditorHandler(const ReachabilityEditorHandler&) = delete;
    ReachabilityEditorHandler& operator=(const ReachabilityEditorHandler&) = delete;

    void Initialize(ReachabilityEditor& source);
    engine::NetworkReachability ApplicationNetworkReachability() const noexcept {
        return applicationNetworkReachability;
    }
    // A changed value is stored and reported to the source; an unchanged one does nothing.
    void SetApplicationNetworkReachability(engine::NetworkReachability value);
    void StopChecking();

private:
    engine::Task<> CheckNetworkReachability(engine::CancellationToken token, float frequency);

    engine::NetworkReachability applicationNetworkReachability = engine::NetworkReachability::NotReachable;
    engine::CancellationTokenSource cancellationTokenSource;
    ReachabilityEditor* reachability = nullptr;
};

}  // namespace Modules::Networking
