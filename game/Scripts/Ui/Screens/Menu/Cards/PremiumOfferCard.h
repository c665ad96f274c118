#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Cards {

// The weapons tab's premium offer: a press shows the subscription window under a white transition
// (no fade in, 0.5 s fade out).
class PremiumOfferCard final : public AnimatedCard {
public:
    static constexpr const char* OfferCardButtonKey = "_OfferCardButton";

    PremiumOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                     UiManager::WindowType type)
        : AnimatedCard(templateObject, parent, type) {}

    void Create() override;
    void Drop() override;

private:
    void OnOfferClicked();

    engine::Ref<engine::Button> offerButton;
    bool premiumDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
