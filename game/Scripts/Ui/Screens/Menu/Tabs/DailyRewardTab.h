#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

namespace Ui::Screens::Menu::Tabs {

// The days of the daily gift: the first list while the player has claimed fewer gifts than it holds,
// then the cycled list for ever, with today's gift available and the earlier ones claimed.
class DailyRewardTab final : public AnimatedTab {
public:
    using ClickAction = std::function<void(float)>;

    static constexpr const char* TitleName = "DAILY GIFT";
    static constexpr const char* DailyRewardCardKey = "DailyRewardOfferCard";

    // One day of the strip.
    struct Day {
        std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardData> entry;
        int dayNumber = 0;
        bool available = false;
        bool claimed = false;
    };

    // Reads the daily gift's record and the player's cell.
    explicit DailyRewardTab(engine::GameObject* element);

    void Setup(Components::TemplatesDataComponent* templatesDataComponent_);
    // Called with the delay before the menu goes back.
    void AddClickAction(ClickAction action) { clickAction = std::move(action); }
    void Create() override;
    std::string Name() const override { return TitleName; }
    bool IsEqual(const ITab& other) const override;
    std::string TypeName() const override { return "DailyRewardTab"; }
    void OnCardClicked(float delay);

    // The strip for d gifts claimed: the first list while d is below its count, else the cycled list
    // numbered on from it; empty when the list shown is empty.
    static std::vector<Day> Days(
        const Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig& config,
        int rewardDayIndex);

private:
    std::shared_ptr<Cards::AnimatedCard> GetCard(const Day& day);

    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig>
        dailyRewardOfferConfig;
    std::shared_ptr<Game::BusinessLogic::Models::DailyRewardOfferModel> dailyRewardOffer;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    ClickAction clickAction;
};

}  // namespace Ui::Screens::Menu::Tabs
