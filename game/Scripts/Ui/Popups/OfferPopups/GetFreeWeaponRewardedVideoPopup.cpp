/*
 * Turns a press on the apply button into a weapon taken from the player's data, then hands over to
 * the reward popup. The constructor resolves the configuration, the weapon id and the weapon
 * model; Create only draws the picture, and OnSuccess relies on what the constructor found.
 * Applying runs OnSuccess directly, with no store purchase in between.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponRewardedVideoPopup.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;
using Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

GetFreeWeaponRewardedVideoPopup::GetFreeWeaponRewardedVideoPopup(engine::GameObject* templateObject,
                                                                 engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::GetFreeWeaponRewardedVideoOffer) {
    config = OfferConfigLookup::Get<PackOfferConfig>(OfferType::GetFreeWeaponRewardedVideoOffer);
    // An empty pack leaves weaponId empty and weaponModel null, which OnSuccess later treats as
    // nothing to grant.
    if (config && !config->WeaponPackDataList().empty()) {
        weaponId = config->WeaponPackDataList().front().id;
        weaponModel =
            OfferWeapons::InCollection(Game::BusinessLogic::Base::Entities::WatchAdWeapons, weaponId);
    }
}

void GetFreeWeaponRewardedVideoPopup::Create() {
    OfferPopup::Create();
    if (!config) {
        engine::Log::Error(
            "[GetFreeWeaponRewardedVideoPopup] no GetFreeWeaponRewardedVideoOffer configuration");
    } else if (engine::Image* image = FindImage("_ContentWeaponImage")) {
        image->SetSprite(config->WeaponContentImage().Get());
    }
}

void GetFreeWeaponRewardedVideoPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    OnSuccess();
}

void GetFreeWeaponRewardedVideoPopup::OnSuccess() {
    // The base call comes first because it unwires the apply button, so a second press cannot
    // reach TryTake again.
    OfferPopup::OnSuccess();
    if (!weaponModel) {
        engine::Log::Error("[GetFreeWeaponRewardedVideoPopup] \"" + weaponId +
                           "\" is not in WatchAdWeapons: closed without a reward");
        UiPopupServices::HidePopup(WindowType::GetFreeWeaponRewardedVideoOffer);
        return;
    }
    // Take the weapon before hiding, so the reward popup announces something the player already
    // holds.
    weaponModel->TryTake();
    UiPopupServices::HidePopup(WindowType::GetFreeWeaponRewardedVideoOffer);
    const auto manager = UiPopupServices::PopupManager();
    // Without a manager the weapon stays granted; only the announcement is skipped.
    if (!manager) {
        return;
    }
    if (const auto reward = manager->Get<WeaponRewardGettingPopup>(WindowType::WeaponReward)) {
        // Setup must precede ShowPopup so that the popup knows its weapon when it appears.
        reward->Setup(weaponId);
        manager->ShowPopup(reward, WindowType::None, 0.0f);
    }
}

}  // namespace Ui::Popups::OfferPopups
