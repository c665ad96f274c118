#pragma once

#include <memory>

#include "engine/platform/ads/IMediationSdk.h"

namespace Modules::Max {

// The static facade over the mediation SDK: its slot (filled by the application), the consent the
// back-end was given and the SDK's debugger screen.
class ZkMaxManager {
public:
    static void SetSdk(std::shared_ptr<engine::IMediationSdk> sdk);
    // The SDK in the slot, or nullptr.
    static std::shared_ptr<engine::IMediationSdk> Sdk();

    static bool HasUserConsent();
    static void SetUserConsent(bool isConsentAvailable);
    static void ShowMediationDebugger();
    // Forgets the consent (tests); the slot stays.
    static void Reset();
};

}  // namespace Modules::Max
