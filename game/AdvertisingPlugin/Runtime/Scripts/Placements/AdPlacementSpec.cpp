/*
 * Decides whether a named placement may show: all its rules must agree, then the optional checker.
 * Construction merges and sorts the rules once, so the checks simply walk them in order.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementSpec.h"

#include <algorithm>
#include <utility>

namespace Modules::Advertising {

namespace {

void SortByPriority(std::vector<AdPlacementSpec::Parameter>& parameters) {
    // The stable sort keeps the given order among equal priorities, which the derived constructor
    // relies on to put its own rules ahead of the base's.
    std::stable_sort(parameters.begin(), parameters.end(),
                     [](const auto& a, const auto& b) { return a.Priority() < b.Priority(); });
}

}  // namespace

AdPlacementSpec::AdPlacementSpec(General::Abstraction::AdModule module, std::string name,
                                 std::vector<Parameter> availabilityParameters,
                                 Checker placementAvailabilityChecker)
    : placementModule(module),
      placementName(std::move(name)),
      parameters(std::move(availabilityParameters)),
      checker(std::move(placementAvailabilityChecker)) {
    SortByPriority(parameters);
}

AdPlacementSpec::AdPlacementSpec(std::string name, const AdPlacementSpec& adPlacementSpec,
                                 std::vector<Parameter> availabilityParameters,
                                 Checker placementAvailabilityChecker)
    : placementModule(adPlacementSpec.placementModule),
      placementName(std::move(name)),
      parameters(std::move(availabilityParameters)) {
    // The base's rules go in behind the own ones before sorting. Own priorities 2 and 1 with base
    // priorities 1 and 3 give own 1, base 1, own 2, base 3.
    parameters.insert(parameters.end(), adPlacementSpec.parameters.begin(), adPlacementSpec.parameters.end());
    SortByPriority(parameters);
    Checker own = std::move(placementAvailabilityChecker);
    Checker base = adPlacementSpec.checker;
    if (own || base) {
        // The lambda holds copies of both checkers, so it does not depend on the base placement
        // staying alive. The base's checker receives the derived placement's name.
        checker = Checker([own, base](const std::string& placement) {
            // Both results are computed before they are combined, so the base checker runs even
            // when the own one refuses; an absent checker counts as agreement.
            const bool ownResult = !own || own(placement);
            const bool baseResult = !base || base(placement);
            return ownResult && baseResult;
        });
    }
}

bool AdPlacementSpec::IsAvailable() const {
    // The checker is not called when a rule has already refused.
    return IsAvailableByConfig() && (!checker || checker(placementName));
}

bool AdPlacementSpec::IsAvailableByConfig() const {
    // Stops at the first refusing rule, so lower priority numbers are asked first; a placement
    // without rules is available.
    return std::all_of(parameters.begin(), parameters.end(),
                       [this](const Parameter& rule) { return rule.IsAvailable(placementName); });
}

}  // namespace Modules::Advertising
