#pragma once

#include <string>

#include "engine/platform/ads/MediationRecords.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::Max {

// The revenue record of a paid impression, and the application version it carries.
class MaxUtils {
public:
    static void Initialize();
    static void SetAppVersion(std::string version);
    static std::string AppVersion();
    // A JSON object of text members in a fixed order; a missing value is null.
    static std::string GetRevenueInfo(General::Abstraction::AdModule format,
                                      const engine::MediationAdInfo& adInfo);
};

}  // namespace Modules::Max
