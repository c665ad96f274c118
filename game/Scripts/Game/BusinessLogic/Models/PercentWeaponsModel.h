/*
 * Holds the current weapon id, its progress and the list of lost weapons, all three saved, plus
 * the offer configuration, which is not. Methods that need a current weapon throw without one, so
 * callers ask HasCurrentWeapon first or call FindNextPercentWeapon, which may still find none.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsCategories.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {
// A forward declaration is enough here, as the header only holds a shared_ptr to it.
class GetPercentWeaponOfferConfig;
}

namespace Game::BusinessLogic::Models {

// The percent-weapon offer's state ("Player"/"PercentWeapons"): the current weapon, its progress
// (0 to 100) and the weapons the player gave up for good.
class PercentWeaponsModel final : public Base::ModelBase<PercentWeaponsCategories> {
public:
    static constexpr const char* CurrentWeaponIdKey = "CurrentWeaponId";
    static constexpr const char* CurrentWeaponPercentsKey = "CurrentWeaponPercents";
    // The saved name itself ends in "Key", unlike the two above; existing data is found only under
    // this exact text.
    static constexpr const char* LostWeaponsKey = "LostWeaponsKey";

    explicit PercentWeaponsModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<PercentWeaponsCategories> holder = std::make_shared<PercentWeaponsCategories>());

    const std::optional<std::string>& CurrentWeaponId() const { return currentWeaponId; }
    // Replaces the id only: progress stays as it is and nothing is published.
    void CurrentWeaponId(std::optional<std::string> value) { currentWeaponId = std::move(value); }
    float CurrentWeaponPercents() const { return currentWeaponPercents; }
    // Clamped to 0..100; publishes nothing.
    void CurrentWeaponPercents(float value);
    const std::vector<std::string>& LostWeapons() const { return lostWeapons; }

    bool HasCurrentWeapon() const;
    // Looks at progress alone, not at whether there is a weapon. Progress is capped at 100, so
    // this is true only at the full value.
    bool IsCurrentWeaponUnlocked() const { return currentWeaponPercents >= 100.0f; }
    float CurrentWeaponPercentsReward() const;

    // engine::Exception "There is not percent weapon." without a current weapon.
    void AddPercents(float count);
    void AddPercentsReward();
    void LoseCurrentWeapon();
    void FindNextPercentWeapon();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    static float Clamp(float value);

    std::vector<std::string> lostWeapons;
    std::shared_ptr<Descriptions::OfferDescriptions::GetPercentWeaponOfferConfig> offerConfig;
    // Unset and empty both count as no current weapon.
    std::optional<std::string> currentWeaponId;
    float currentWeaponPercents = 0.0f;
};

}  // namespace Game::BusinessLogic::Models
