#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/LimitedTimeOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// The blood offer's card: its countdown; a press opens the blood offer popup.
class BloodOfferCard final : public LimitedTimeOfferCard {
public:
    BloodOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                   UiManager::WindowType type)
        : LimitedTimeOfferCard(templateObject, parent, type) {}

    Game::BusinessLogic::Models::OfferType GetOfferType() const override {
        return Game::BusinessLogic::Models::OfferType::BloodOffer;
    }

protected:
    void OnOfferCardClicked() override;
};

}  // namespace Ui::Screens::Menu::Cards
