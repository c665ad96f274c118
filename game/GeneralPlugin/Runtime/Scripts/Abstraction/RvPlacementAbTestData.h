/*
 * Pairs a placement name with its settings, both given at construction and without setters.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestRvSettings.h"

namespace Modules::General::Abstraction {

// The rewarded-video settings of one placement.
class RvPlacementAbTestData {
public:
    RvPlacementAbTestData(std::string placementName, std::shared_ptr<AbTestRvSettings> rvSettings)
        : placement(std::move(placementName)), settings(std::move(rvSettings)) {}

    const std::string& PlacementName() const noexcept { return placement; }
    const std::shared_ptr<AbTestRvSettings>& RvSettings() const noexcept { return settings; }

private:
    std::string placement;
    // Shared with whoever else holds the pointer, so their changes show here too. A null pointer
    // is stored as it is.
    std::shared_ptr<AbTestRvSettings> settings;
};

}  // namespace Modules::General::Abstraction
