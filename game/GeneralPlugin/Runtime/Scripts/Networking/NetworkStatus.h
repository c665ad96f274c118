#pragma once

#include "engine/base/Type.h"

namespace Modules::Networking {

enum class NetworkStatus { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

// Whether a raw status from the Android side names one of the three values.
constexpr bool IsNetworkStatus(int value) noexcept {
    return value >= 0 && value <= 2;
}

}  // namespace Modules::Networking

ENGINE_REGISTER_TYPE(Modules::Networking::NetworkStatus, "Modules.Networking", "NetworkStatus");
