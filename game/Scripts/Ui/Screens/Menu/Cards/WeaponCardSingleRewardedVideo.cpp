/*
 * Leads from the buy button to the rewarded-video offer window and listens for the weapon's own
 * buy message. One model, found in Create by weaponId, supplies both the locked state and that
 * message. The button and message handlers are bound to this card, so Drop has to release them
 * before the card is destroyed.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSingleRewardedVideo.h"

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

WeaponCardSingleRewardedVideo::WeaponCardSingleRewardedVideo(engine::GameObject* templateObject,
                                                             engine::RectTransform* parent,
                                                             UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardSingleRewardedVideo::Create() {
    weaponModel = Ui::Popups::OfferPopups::OfferWeapons::Holding(weaponId);
    WeaponCardBase::Create();
    buyButton = Listen(BuyButtonKey, &WeaponCardSingleRewardedVideo::OnBuyClicked);
    // Without a model there is no message to listen for, and UpdateCardView treats the weapon as
    // locked.
    if (weaponModel) {
        buySubscription =
            weaponModel->Attach<BuyMessage>({this, &WeaponCardSingleRewardedVideo::OnWeaponTaken});
    }
    UpdateCardView();
}

void WeaponCardSingleRewardedVideo::Drop() {
    // Makes a repeated Drop harmless to the base, whose Drop is called once from here.
    if (videoDropped) {
        return;
    }
    videoDropped = true;
    Unlisten(buyButton, &WeaponCardSingleRewardedVideo::OnBuyClicked);
    if (weaponModel && buySubscription) {
        weaponModel->Detach(buySubscription);
        buySubscription.reset();
    }
    WeaponCardBase::Drop();
}

void WeaponCardSingleRewardedVideo::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    ApplyRouteView(weaponModel && weaponModel->Check(), {BuyButtonKey}, true);
}

void WeaponCardSingleRewardedVideo::OnBuyClicked() {
    // A press only opens the window: it reports no purchase and leaves the view as it is. Without
    // a popup manager it does nothing.
    if (const auto manager = CardServices::PopupManager()) {
        manager->Show(UiManager::WindowType::GetFreeWeaponRewardedVideoOffer, UiManager::WindowType::None,
                      0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards
