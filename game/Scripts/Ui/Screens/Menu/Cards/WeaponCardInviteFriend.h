#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetCategories.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class SocialNetModel;
}

namespace Ui::Screens::Menu::Cards {

// A weapon unlocked by inviting friends: the invite button adds a friend; the card follows the
// friend-added message and is chosen with the card button once enough friends were invited.
class WeaponCardInviteFriend final : public WeaponCardBase {
public:
    static constexpr const char* BuyButtonKey = "_BuyButton";

    WeaponCardInviteFriend(engine::GameObject* templateObject, engine::RectTransform* parent,
                           UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

private:
    using FriendAdded = Game::BusinessLogic::Models::SocialNetCategories::FriendAddedMessage;

    void OnInviteClicked();
    void OnFriendAdded(const std::shared_ptr<FriendAdded>&) { UpdateCardView(); }

    std::shared_ptr<Game::BusinessLogic::Models::SocialNetModel> socialModel;
    engine::Ref<engine::Button> buyButton;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<FriendAdded>> friendSubscription;
    bool inviteDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
