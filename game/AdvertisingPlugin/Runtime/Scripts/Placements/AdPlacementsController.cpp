/*
 * Stores placements by module and name and answers whether one may show now. The full check can
 * also add to the store: an unknown interstitial name gets its own entry derived from "Default",
 * which later calls find directly. The configuration check reads only what is stored and leaves
 * the checkers out.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementsController.h"

#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::AdModule;

void AdPlacementsController::AddPlacement(const AdPlacementSpec& placementSpec) {
    auto& placements = advertisingPlacements[placementSpec.PlacementModule()];
    // A placement added again under the same name is overwritten in place, so a pointer from
    // GetPlacement stays valid but shows the new content.
    placements.insert_or_assign(placementSpec.PlacementName(), placementSpec);
}

const AdPlacementSpec* AdPlacementsController::GetPlacement(AdModule adModule,
                                                            const std::string& placementName) const {
    const auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) {
        return nullptr;
    }
    const auto placement = module->second.find(placementName);
    return placement == module->second.end() ? nullptr : &placement->second;
}

bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule,
                                                            const std::string& placementName) {
    const auto module = advertisingPlacements.find(adModule);
    // Holds the name for the error below: the requested one, unless the module is known but has no
    // "Default".
    std::string missing = placementName;
    if (module != advertisingPlacements.end()) {
        auto& placements = module->second;
        if (const auto found = placements.find(placementName); found != placements.end()) {
            return found->second.IsAvailable();
        }
        if (adModule == AdModule::Interstitial) {
            CustomDebug::LogWarning("Can't find " + AdModuleName(adModule) + " placement for " +
                                    placementName + ". " + "Default placements configuration will be used");
        }
        const auto fallback = placements.find("Default");
        // Only interstitials fall back. An unknown banner name is refused even where a banner
        // "Default" exists, and the error then names the requested placement.
        if (adModule == AdModule::Interstitial && fallback != placements.end()) {
            // Derived with no rules of its own, so it takes over the rules and checker of
            // "Default", but both are asked with the requested name. As a copy, it does not follow
            // a "Default" replaced later.
            const auto copy = AdPlacementSpec(placementName, fallback->second, {});
            return placements.insert_or_assign(placementName, copy).first->second.IsAvailable();
        }
        if (fallback == placements.end()) {
            missing = "Default";
        }
    }
    CustomDebug::LogError("Can't find " + AdModuleName(adModule) + " placement for " + missing);
    return false;
}

bool AdPlacementsController::IsAdModuleByPlacementConfigAvailable(AdModule adModule,
                                                                  const std::string& placementName) const {
    // No fallback here: an unknown interstitial name answers false until
    // IsAdModuleByPlacementAvailable has stored its copy, after which the copied rules decide.
    const auto* placement = GetPlacement(adModule, placementName);
    return placement && placement->IsAvailableByConfig();
}

}  // namespace Modules::Advertising
