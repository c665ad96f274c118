#pragma once

#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdAvailabilityParameter.h"

namespace Modules::Advertising {

// A named placement: its rules in ascending priority (equal priorities keep their given order) and
// an optional extra check evaluated after them.
class AdPlacementSpec {
public:
    using Parameter = General::Abstraction::AdAvailabilityParameter;
    using Checker = engine::Delegate<bool(const std::string&)>;

    AdPlacementSpec(General::Abstraction::AdModule placementModule, std::string placementName,
                    std::vector<Parameter> availabilityParameters, Checker placementAvailabilityChecker = {});
    // Derived from `adPlacementSpec`: its own rules plus a copy of the base's, and both checks.
    AdPlacementSpec(std::string placementName, const AdPlacementSpec& adPlacementSpec,
                    std::vector<Parameter> availabilityParameters, Checker placementAvailabilityChecker = {});

    General::Abstraction::AdModule PlacementModule() const noexcept { return placementModule; }
    const std::string& PlacementName() const noexcept { return placementName; }
    const std::vector<Parameter>& AdAvailabilityParameters() const noexcept { return parameters; }
    const Checker& PlacementAvailabilityChecker() const noexcept { return checker; }

    bool IsAvailable() const;
    bool IsAvailableByConfig() const;

private:
    General::Abstraction::AdModule placementModule;
    std::string placementName;
    std::vector<Parameter> parameters;
    Checker checker;
};

}  // namespace Modules::Advertising
