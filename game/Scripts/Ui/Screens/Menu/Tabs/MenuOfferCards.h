#pragma once

#include <functional>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Tabs {

// The offer card a strip shows first, by the offer the service names (not created: the tab adds it).
class MenuOfferCards {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;

    // The categories tab's: the coupon (open or blocked), blood, daily-gift box (its press runs
    // onDailyRewardClicked), start or master pack and special cards; none for any other offer.
    static std::shared_ptr<Cards::AnimatedCard> CategoriesTabCard(
        OfferType type, Components::TemplatesDataComponent* templates, engine::RectTransform* parent,
        std::function<void()> onDailyRewardClicked);
    // The weapons tab's: the premium card; none for any other offer.
    static std::shared_ptr<Cards::AnimatedCard> WeaponsTabCard(OfferType type,
                                                               Components::TemplatesDataComponent* templates,
                                                               engine::RectTransform* parent);
};

}  // namespace Ui::Screens::Menu::Tabs
