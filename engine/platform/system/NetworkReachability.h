#pragma once

namespace engine {

// How the device reaches the internet, with the values the game maps from.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

}  // namespace engine
