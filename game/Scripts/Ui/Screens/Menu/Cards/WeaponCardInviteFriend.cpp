/*
 * Offers the invite button until the social service says enough friends were invited for this
 * weapon, then leaves the choice to the card button. The model serves only to deliver the
 * friend-added message, which reruns UpdateCardView; the unlocked state is asked from the service
 * at each refresh. Create attaches the handler to this card and Drop detaches it, so Drop has to
 * run before the card is destroyed.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardInviteFriend.h"

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Game::GameServices::GameServicesHub;

WeaponCardInviteFriend::WeaponCardInviteFriend(engine::GameObject* templateObject,
                                               engine::RectTransform* parent, UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardInviteFriend::Create() {
    if (const auto context = CardServices::Context()) {
        socialModel = context->GetChild<Game::BusinessLogic::Models::SocialNetModel>(
            Game::BusinessLogic::Base::Entities::SocialNet);
    }
    WeaponCardBase::Create();
    buyButton = Listen(BuyButtonKey, &WeaponCardInviteFriend::OnInviteClicked);
    if (socialModel) {
        friendSubscription = socialModel->Attach<FriendAdded>({this, &WeaponCardInviteFriend::OnFriendAdded});
    }
    UpdateCardView();
}

void WeaponCardInviteFriend::Drop() {
    // A repeated Drop ends here, before the listener and the base are released a second time.
    if (inviteDropped) {
        return;
    }
    inviteDropped = true;
    Unlisten(buyButton, &WeaponCardInviteFriend::OnInviteClicked);
    if (socialModel && friendSubscription) {
        socialModel->Detach(friendSubscription);
        friendSubscription.reset();
    }
    WeaponCardBase::Drop();
}

void WeaponCardInviteFriend::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    const auto service = GameServicesHub::SocialNetService();
    // With no service the weapon counts as locked. True also hides the card button while locked,
    // which matters because the inherited press handler chooses without checking the lock.
    ApplyRouteView(service && service->CheckInvitedFriendsForWeapon(weaponId), {BuyButtonKey}, true);
}

void WeaponCardInviteFriend::OnInviteClicked() {
    if (const auto service = GameServicesHub::SocialNetService()) {
        service->InviteFriend();
    }
}

}  // namespace Ui::Screens::Menu::Cards
