#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponGettingRequirementConfig.h"

namespace Game::BusinessLogic::Models {

// The weapon configuration as the player models walk it: every configured weapon with its category
// and requirement record (nullptr when it has none), categories and weapons in stored order.
struct WeaponCatalogue {
    using Requirement = Descriptions::WeaponDescriptions::WeaponGettingRequirementConfig;
    using Visitor = std::function<void(const std::string& categoryId, const std::string& weaponId,
                                       const std::shared_ptr<Requirement>& requirement)>;

    static void ForEach(const Visitor& visit);
    static std::shared_ptr<Requirement> RequirementOf(const std::string& categoryId,
                                                      const std::string& weaponId);
};

}  // namespace Game::BusinessLogic::Models
