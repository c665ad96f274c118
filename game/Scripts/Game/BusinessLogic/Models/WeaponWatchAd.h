/*
 * Declares a weapon with a persistent ad counter, which both decides availability and is added to
 * the base class's saved members.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon unlocked by watching rewarded videos.
class WeaponWatchAd final : public Weapon {
public:
    // Used for reading and writing alike, so renaming it loses stored progress.
    static constexpr const char* WatchedAdsKey = "WatchedAds";

    WeaponWatchAd(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                  std::shared_ptr<RequirementConfig> requirement, std::string category);

    int WatchedAds() const { return watchedAds; }
    // Sets the counter silently; only IncrementWatchedAds raises the buy message.
    void WatchedAds(int value) { watchedAds = value; }
    void IncrementWatchedAds();
    bool Check() override;
    engine::Json Serialize() override;

protected:
    void WriteMembers(Utils::PlayerJsonWriter& writer) override;

private:
    int watchedAds = 0;
};

}  // namespace Game::BusinessLogic::Models
