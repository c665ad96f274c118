#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Cards {

// The categories tab's daily-gift box: a press runs the tab's action (it switches to the gift tab).
class DailyRewardOfferBoxCard final : public AnimatedCard {
public:
    static constexpr const char* OfferCardButtonKey = "_OfferCardButton";

    std::function<void()> onClaimedAction;

    DailyRewardOfferBoxCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                            UiManager::WindowType type)
        : AnimatedCard(templateObject, parent, type) {}

    void Create() override;
    void Drop() override;

private:
    void OnOfferClicked();

    engine::Ref<engine::Button> offerButton;
    bool boxDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
