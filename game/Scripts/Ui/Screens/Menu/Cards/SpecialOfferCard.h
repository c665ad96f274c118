#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/LimitedTimeOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// The special x2 offer's card: its countdown; a press opens the special offer popup.
class SpecialOfferCard final : public LimitedTimeOfferCard {
public:
    SpecialOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                     UiManager::WindowType type)
        : LimitedTimeOfferCard(templateObject, parent, type) {}

    Game::BusinessLogic::Models::OfferType GetOfferType() const override {
        return Game::BusinessLogic::Models::OfferType::SpecialOffer;
    }

protected:
    void OnOfferCardClicked() override;
};

}  // namespace Ui::Screens::Menu::Cards
