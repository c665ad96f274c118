#pragma once

#include <map>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestRvSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RewardedVideoPlacementSettings.h"

namespace Modules::Advertising {

// The rewarded-video reward pattern of each placement, by player level.
class AdsRewardedVideoPlacementsController {
public:
    using Settings = std::map<std::string, General::Abstraction::AbTestRvSettings>;

    explicit AdsRewardedVideoPlacementsController(Settings settings = {})
        : remoteRewardsSettings(std::move(settings)) {}

    static General::Abstraction::AbTestRvSettings DefaultRewardSettings() { return {}; }

    // Throws std::invalid_argument for an unknown placement or a level of 0 or less.
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                              int level) const;

private:
    Settings remoteRewardsSettings;
};

}  // namespace Modules::Advertising
