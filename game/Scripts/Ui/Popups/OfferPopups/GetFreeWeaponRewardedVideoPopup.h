#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// A free weapon: applying takes the pack's first weapon of "WatchAdWeapons" and announces it with
// the weapon reward popup.
class GetFreeWeaponRewardedVideoPopup : public OfferPopup {
public:
    GetFreeWeaponRewardedVideoPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;
    // A weapon missing from "WatchAdWeapons" is logged and the popup closes without a reward.
    void OnSuccess() override;

    const std::string& WeaponId() const { return weaponId; }

private:
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig> config;
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> weaponModel;
    std::string weaponId;
};

}  // namespace Ui::Popups::OfferPopups
