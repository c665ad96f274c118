/*
 * Serves both video-based routes with one weapon class and passes each watched ad on to the weapon
 * concerned.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAdCollection.h"

namespace Game::BusinessLogic::Models {

const std::vector<RequirementType>& WeaponWatchAdCollection::RequirementTypes() const {
    // Function-local static: filled once, then returned by reference on later calls.
    static const std::vector<RequirementType> types{RequirementType::AdWatched,
                                                    RequirementType::FreeByRewardedVideo};
    return types;
}

std::shared_ptr<Weapon> WeaponWatchAdCollection::GetNewModel(const Utils::NodeData& node,
                                                             const std::string& categoryId) {
    return std::make_shared<WeaponWatchAd>(node, std::make_shared<WeaponCategories>(),
                                           GetConfig(node, categoryId), categoryId);
}

void WeaponWatchAdCollection::IncrementWatchedAds(const std::string& weaponId) {
    // RequireWeapon throws for an id not held here, so a wrong id is not silently ignored.
    RequireWeapon<WeaponWatchAd>(weaponId)->IncrementWatchedAds();
}

}  // namespace Game::BusinessLogic::Models
