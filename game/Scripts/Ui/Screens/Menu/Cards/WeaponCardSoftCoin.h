#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCategories.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Ui::Screens::Menu::Cards {

// A weapon bought with coins: the price and a buy button while locked. A buy with enough coins takes
// the weapon, plays the coins effect and reports the obtain a second later; a short one reports the
// failure and opens the coins mini bank with the weapon's configuration.
class WeaponCardSoftCoin : public WeaponCardBase {
public:
    static constexpr const char* PriceTextKey = "_PriceText";
    static constexpr const char* BuyButtonKey = "_BuyButton";
    static constexpr float DelayBuy = 1.0f;
    static constexpr const char* EffectTemplate = "PurchaseCoinsEffect";

    WeaponCardSoftCoin(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

protected:
    WeaponCardSoftCoin(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type, bool hard);

private:
    using BuyMessage = Game::BusinessLogic::Models::WeaponCategories::WeaponBuyMessage;

    void OnBuyClicked();
    void OnWeaponTaken(const std::shared_ptr<BuyMessage>&) { UpdateCardView(); }

    bool isHard = false;
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> weaponModel;
    engine::Ref<engine::Button> buyButton;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<BuyMessage>> buySubscription;
    bool softDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
