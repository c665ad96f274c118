#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionCategories.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class SubscriptionModel;
class WeaponRealCurrency;
}  // namespace Game::BusinessLogic::Models

namespace Ui::Screens::Menu::Cards {

// A weapon that comes with the subscription: the buy button opens the subscription window and the
// card reports the obtain when the subscription is activated.
class WeaponCardPremium final : public WeaponCardBase {
public:
    static constexpr const char* BuyButtonKey = "_BuyButton";

    WeaponCardPremium(engine::GameObject* templateObject, engine::RectTransform* parent,
                      UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

private:
    using Activated = Game::BusinessLogic::Models::SubscriptionCategories::SubscriptionActivatedMessage;

    void OnBuyClicked();
    void OnSubscribedPremium(const std::shared_ptr<Activated>&);

    std::shared_ptr<Game::BusinessLogic::Models::WeaponRealCurrency> weaponModel;
    std::shared_ptr<Game::BusinessLogic::Models::SubscriptionModel> subscriptionModel;
    engine::Ref<engine::Button> buyButton;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<Activated>> subscription;
    bool premiumDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
