#pragma once

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class WeaponRealCurrency;
}

namespace Ui::Screens::Menu::Cards {

// A weapon sold for real money that may be used before it is bought: the unbought view with the
// store price, the bought view once the purchase has granted it. The card button always chooses.
class WeaponCardTryNow final : public WeaponCardBase {
public:
    static constexpr const char* BoughtViewKey = "_BoughtView";
    static constexpr const char* UnboughtViewKey = "_UnboughtView";
    static constexpr const char* BoughtDescriptionImageKey = "_BoughtDescriptionImage";
    static constexpr const char* TitleBoughtTextKey = "_WeaponCardTitleBoughtText";
    static constexpr const char* BuyButtonKey = "_BuyButton";
    static constexpr const char* PriceTextKey = "_PriceText";
    static constexpr float DelayBuy = 1.3f;
    static constexpr const char* EffectTemplate = "PurchaseTryNowEffect";

    WeaponCardTryNow(engine::GameObject* templateObject, engine::RectTransform* parent,
                     UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

private:
    void OnBuyClicked();
    void OnPurchased(bool success);

    std::shared_ptr<Game::BusinessLogic::Models::WeaponRealCurrency> weaponModel;
    engine::Ref<engine::Button> buyButton;
    bool tryDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
