#pragma once

#include <map>
#include <string>

#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementSpec.h"

namespace Modules::Advertising {

// The placements by module and name, with the fallback of unknown interstitial placements to a
// stored copy of "Default".
class AdPlacementsController {
public:
    void AddPlacement(const AdPlacementSpec& placementSpec);
    const AdPlacementSpec* GetPlacement(General::Abstraction::AdModule adModule,
                                        const std::string& placementName) const;
    bool IsAdModuleByPlacementAvailable(General::Abstraction::AdModule adModule,
                                        const std::string& placementName);
    bool IsAdModuleByPlacementConfigAvailable(General::Abstraction::AdModule adModule,
                                              const std::string& placementName) const;

private:
    std::map<General::Abstraction::AdModule, std::map<std::string, AdPlacementSpec>> advertisingPlacements;
};

}  // namespace Modules::Advertising
