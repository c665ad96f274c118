/*
 * Builds the strip of daily gift days. The constructor reads the gift's record and the player's
 * cell, Setup supplies the templates, and Create turns them into day entries with Days and then
 * into cards through DailyRewardCards. Setup has to run before Create, since making a card without
 * templates throws. The days are worked out in Create from the reward index at that moment, and a
 * press on a card travels back through OnCardClicked to the stored action.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardTab.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardCards.h"

namespace Ui::Screens::Menu::Tabs {

using Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig;
using Game::BusinessLogic::Models::OfferType;
using Game::BusinessLogic::Models::SimpleResourceType;

DailyRewardTab::DailyRewardTab(engine::GameObject* element) : AnimatedTab(element) {
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    if (const auto offers = configs ? configs->OffersConfigsContainer() : nullptr) {
        if (const auto* entry = offers->OfferConfigs().Dictionary().Find(OfferType::DailyRewardOffer)) {
            // Null if the record is of another class; Create then logs an error and adds no days.
            dailyRewardOfferConfig = std::dynamic_pointer_cast<DailyRewardOfferConfig>(*entry);
        }
    }
    // A failed lookup of the player's cell is only a warning here: the tab is still constructed,
    // with the cell left null for Create to check.
    try {
        if (const auto cells =
                Game::BusinessLogic::Base::PlayerModels::Get<Game::BusinessLogic::Models::OfferCollection>(
                    "Offers")) {
            dailyRewardOffer =
                cells->GetChild<Game::BusinessLogic::Models::DailyRewardOfferModel>("DailyRewardOffer");
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[DailyRewardTab] no daily gift cell: ") + error.what());
    }
}

void DailyRewardTab::Setup(Components::TemplatesDataComponent* templatesDataComponent_) {
    templatesDataComponent = engine::Ref<Components::TemplatesDataComponent>(templatesDataComponent_);
}

bool DailyRewardTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const DailyRewardTab*>(&other) != nullptr;
}

std::vector<DailyRewardTab::Day> DailyRewardTab::Days(const DailyRewardOfferConfig& config,
                                                      int rewardDayIndex) {
    const auto& first = config.DailyRewardDataList();
    const int firstCount = static_cast<int>(first.size());
    const bool inFirst = rewardDayIndex < firstCount;
    const auto& shown = inFirst ? first : config.DailyRewardCycledDataList();
    const int offset = inFirst ? 0 : firstCount;
    const int n = static_cast<int>(shown.size());
    std::vector<Day> days;
    // Also keeps the remainder below from dividing by zero.
    if (n < 1) {
        return days;
    }
    // Today's position in the shown list; the second remainder keeps it within 0 to n - 1 even for
    // a negative difference. With 7 first days, 7 cycled ones and index 9, offset is 7 and p is 2:
    // the cards are numbered 8 to 14, day 10 is available, days 8 and 9 are claimed. At index 14 p
    // is 0 again and the numbering goes on from 15.
    const int p = ((rewardDayIndex - offset) % n + n) % n;
    for (int i = 0; i < n; ++i) {
        Day day;
        day.entry = shown[static_cast<std::size_t>(i)];
        day.dayNumber = rewardDayIndex - p + i + 1;
        day.available = i == p;
        day.claimed = i < p;
        days.push_back(day);
    }
    return days;
}

void DailyRewardTab::Create() {
    AnimatedTab::Create();
    if (!dailyRewardOfferConfig || !dailyRewardOffer) {
        engine::Log::Error("[DailyRewardTab] no daily gift record or cell: no days");
        return;
    }
    const auto days = Days(*dailyRewardOfferConfig, dailyRewardOffer->RewardDayIndex());
    // The cards are all made before the first is added, so an exception on a late day leaves the
    // strip empty and not half filled.
    std::vector<std::shared_ptr<Cards::AnimatedCard>> built;
    try {
        for (const auto& day : days) {
            built.push_back(GetCard(day));
        }
    } catch (const std::exception& error) {
        // A day of another kind: the strip is not built.
        engine::Log::Error(std::string("[DailyRewardTab] ") + error.what());
        return;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        const auto& card = built[i];
        card->IsFirst = i == 0;
        card->IsLast = i + 1 == built.size();
        card->Create();
        card->SetActive(false);
        AddCard(card, static_cast<int>(i));
    }
    RecalculateContentSize();
}

std::shared_ptr<Cards::AnimatedCard> DailyRewardTab::GetCard(const Day& day) {
    const SimpleResourceType type = day.entry ? day.entry->simpleResourceType : SimpleResourceType::None;
    // The stored action is looked up at the press, so AddClickAction may also come after Create.
    return DailyRewardCards::GetCard(type, day, templatesDataComponent.Get(), rectangle(),
                                     [this](float delay) { OnCardClicked(delay); });
}

void DailyRewardTab::OnCardClicked(float delay) {
    if (clickAction) {
        clickAction(delay);
    }
}

}  // namespace Ui::Screens::Menu::Tabs
