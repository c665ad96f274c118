#pragma once

#include <map>
#include <memory>

#include "engine/platform/system/NetworkReachability.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/Reachability.h"

namespace Modules::Networking {

class ReachabilityEditorHandler;

// The source for runs without the Android side: the engine's internet reachability, polled once a
// second by a ReachabilityEditorHandler. Nothing in the game selects it.
class ReachabilityEditor final : public Reachability {
public:
    explicit ReachabilityEditor(StatusSetter setter);
    ~ReachabilityEditor() override;

    NetworkStatus GetNetworkStatus() override;
    void InternetReachabilityChanged(engine::NetworkReachability reachability);

    ReachabilityEditorHandler& Handler() { return *handler; }

private:
    std::map<engine::NetworkReachability, NetworkStatus> NetworkStatusByType;
    std::unique_ptr<ReachabilityEditorHandler> handler;
};

}  // namespace Modules::Networking
