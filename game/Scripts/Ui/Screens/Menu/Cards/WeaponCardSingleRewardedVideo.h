#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCategories.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Ui::Screens::Menu::Cards {

// A weapon granted by the free-weapon video offer: the buy button opens that offer's popup; the
// card follows the weapon-buy message. The model is read from the collection that holds the
// weapon ("WatchAdWeapons" for the video routes, "SocialNetWeapons" for the social one).
class WeaponCardSingleRewardedVideo final : public WeaponCardBase {
public:
    static constexpr const char* BuyButtonKey = "_BuyButton";

    WeaponCardSingleRewardedVideo(engine::GameObject* templateObject, engine::RectTransform* parent,
                                  UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

private:
    using BuyMessage = Game::BusinessLogic::Models::WeaponCategories::WeaponBuyMessage;

    void OnBuyClicked();
    void OnWeaponTaken(const std::shared_ptr<BuyMessage>&) { UpdateCardView(); }

    std::shared_ptr<Game::BusinessLogic::Models::Weapon> weaponModel;
    engine::Ref<engine::Button> buyButton;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<BuyMessage>> buySubscription;
    bool videoDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
