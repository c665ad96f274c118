/*
 * Declares the collection for ad-unlocked weapons, through which an ad is credited by weapon id.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAd.h"

namespace Game::BusinessLogic::Models {

// The weapons of the routes AdWatched, FreeByRewardedVideo ("Player"/"WatchAdWeapons").
class WeaponWatchAdCollection final : public WeaponCollection {
public:
    using WeaponCollection::GetNewModel;
    using WeaponCollection::WeaponCollection;

    const std::vector<RequirementType>& RequirementTypes() const override;
    // Hides the base overload of the same name, hence the using-declaration.
    std::shared_ptr<Weapon> GetNewModel(const Utils::NodeData& node, const std::string& categoryId) override;
    // Credits one ad per call.
    void IncrementWatchedAds(const std::string& weaponId);
};

}  // namespace Game::BusinessLogic::Models
