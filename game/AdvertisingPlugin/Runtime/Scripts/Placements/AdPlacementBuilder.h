#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParametersLib.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementsController.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdPlacementModel.h"

namespace Modules::Advertising {

// Turns a configured placement record into a placement over the registered rules.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& lib, const AdPlacementsController& placements)
        : availabilityParametersLib(lib), placementsController(placements) {}

    // Throws std::invalid_argument for an unknown rule or a missing base placement.
    AdPlacementSpec CreatePlacementSpec(const General::Abstraction::AdPlacementModel& placementModel) const;

private:
    const AdAvailabilityParametersLib& availabilityParametersLib;
    const AdPlacementsController& placementsController;
};

}  // namespace Modules::Advertising
