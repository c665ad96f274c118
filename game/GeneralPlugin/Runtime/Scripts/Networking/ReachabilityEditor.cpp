/*
 * Translates the engine's reachability into NetworkStatus through a fixed map, both for direct
 * queries and for changes its polling handler finds.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditor.h"

#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditorHandler.h"

namespace Modules::Networking {

ReachabilityEditor::ReachabilityEditor(StatusSetter setter)
    : NetworkStatusByType{
          {engine::NetworkReachability::NotReachable, NetworkStatus::NotReachable},
          {engine::NetworkReachability::ReachableViaCarrierDataNetwork, NetworkStatus::ReachableViaWwan},
          {engine::NetworkReachability::ReachableViaLocalAreaNetwork, NetworkStatus::ReachableViaWiFi},
      } {
    // The setter is stored before Initialize starts the polling that reports through it. The
    // handler is given this object's address, so the object must not move while polling runs.
    SetNetworkStatusSetter(std::move(setter));
    handler = std::make_unique<ReachabilityEditorHandler>();
    handler->Initialize(*this);
}

ReachabilityEditor::~ReachabilityEditor() = default;

NetworkStatus ReachabilityEditor::GetNetworkStatus() {
    // A reachability value missing from the map makes at() throw std::out_of_range, so a new
    // engine value needs an entry in the constructor.
    return NetworkStatusByType.at(engine::Device::InternetReachability());
}

void ReachabilityEditor::InternetReachabilityChanged(engine::NetworkReachability reachability) {
    ReportNetworkStatus(NetworkStatusByType.at(reachability));
}

}  // namespace Modules::Networking
