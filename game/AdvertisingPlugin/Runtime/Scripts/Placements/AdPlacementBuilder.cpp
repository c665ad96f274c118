/*
 * Resolves the rule names of a record against the registry, then builds either a standalone
 * placement or one derived from a placement already in the controller. It only reads both, so
 * adding the result to the controller is left to the caller.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementBuilder.h"

#include <stdexcept>

#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"

namespace Modules::Advertising {

AdPlacementSpec AdPlacementBuilder::CreatePlacementSpec(
    const General::Abstraction::AdPlacementModel& model) const {
    std::vector<AdPlacementSpec::Parameter> rules;
    for (const auto& key : model.AvailabilityParametersKeys()) {
        // Rules are looked up under the placement's own module and copied, so replacing one in the
        // registry later does not alter placements already built.
        rules.push_back(availabilityParametersLib.GetAdAvailabilityParameter(model.PlacementModule(), key));
    }
    if (model.ExistedPlacementName().empty()) {
        return AdPlacementSpec(model.PlacementModule(), model.PlacementName(), std::move(rules),
                               model.PlacementAvailabilityChecker());
    }
    // The base has to be in the controller already, so records must be built and added with bases
    // before those that extend them.
    const auto* base =
        placementsController.GetPlacement(model.PlacementModule(), model.ExistedPlacementName());
    if (!base) {
        throw std::invalid_argument(AdModuleName(model.PlacementModule()) + " placement with name " +
                                    model.PlacementName() + " doesn't exist");
    }
    return AdPlacementSpec(model.PlacementName(), *base, std::move(rules),
                           model.PlacementAvailabilityChecker());
}

}  // namespace Modules::Advertising
