#pragma once

#include <functional>
#include <memory>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardTab.h"

namespace Ui::Screens::Menu::Tabs {

// The day card of a daily gift by its kind of reward, from the template "DailyRewardOfferCard".
class DailyRewardCards {
public:
    // Coins or gems, a weapon, a coupon; engine::ArgumentException for another kind (or without the
    // template). Not created.
    static std::shared_ptr<Cards::AnimatedCard> GetCard(Game::BusinessLogic::Models::SimpleResourceType type,
                                                        const DailyRewardTab::Day& day,
                                                        Components::TemplatesDataComponent* templates,
                                                        engine::RectTransform* parent,
                                                        std::function<void(float)> clickAction);
};

}  // namespace Ui::Screens::Menu::Tabs
