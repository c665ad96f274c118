/*
 * Registers the settings asset under its name and supplies the built-in adapter list used when the
 * asset does not override it.
 */
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxSettings.h"

#include "engine/storage/SettingsRegistry.h"

namespace Modules::Max {

void ZkMaxSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<ZkMaxSettings>("ZkMaxSettings");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& ZkMaxSettings::DefaultAdapters() {
    static const std::vector<std::string> adapters{
        "ByteDanceAdapter",       "FacebookAdapter",  "FyberAdapter",     "GoogleAdapter",
        "IronSourceAdapter",      "MintegralAdapter", "EngineAdsAdapter", "VungleAdapter",
        "GoogleAdManagerAdapter", "HyprMXAdapter",    "InMobiAdapter",    "OguryPresageAdapter",
        "BidMachineAdapter",      "VerveAdapter"};
    return adapters;
}

}  // namespace Modules::Max
