/*
 * Turns one day of the daily gift into a card: checks the template, picks the card class by the
 * kind of reward, then fills in the day, the templates and the click action. A missing template or
 * an unsupported kind throws before the card is constructed, so a caller that catches it has
 * nothing of this day to undo. The caller still has to create the card and add it to its strip.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardCards.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponDailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CurrencyDailyRewardOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardOfferCard.h"

namespace Ui::Screens::Menu::Tabs {

using Game::BusinessLogic::Models::SimpleResourceType;

namespace {

// Returns the shared base class, so each branch of the switch can assign to the same pointer and
// the set-up after it is written once.
template <class Card>
std::shared_ptr<Cards::DailyRewardOfferCard> Make(engine::GameObject* cardTemplate,
                                                  engine::RectTransform* parent) {
    return std::make_shared<Card>(cardTemplate, parent, UiManager::WindowType::Menu);
}

}  // namespace

std::shared_ptr<Cards::AnimatedCard> DailyRewardCards::GetCard(SimpleResourceType type,
                                                               const DailyRewardTab::Day& day,
                                                               Components::TemplatesDataComponent* templates,
                                                               engine::RectTransform* parent,
                                                               std::function<void(float)> clickAction) {
    engine::GameObject* cardTemplate =
        templates != nullptr ? templates->GetTemplate(DailyRewardTab::DailyRewardCardKey) : nullptr;
    if (cardTemplate == nullptr) {
        throw engine::ArgumentException(std::string("No template ") + DailyRewardTab::DailyRewardCardKey);
    }
    std::shared_ptr<Cards::DailyRewardOfferCard> card;
    switch (type) {
        case SimpleResourceType::Soft:
        case SimpleResourceType::Hard:
            card = Make<Cards::CurrencyDailyRewardOfferCard>(cardTemplate, parent);
            break;
        case SimpleResourceType::Weapon:
            card = Make<Cards::WeaponDailyRewardOfferCard>(cardTemplate, parent);
            break;
        case SimpleResourceType::Coupon:
            card = Make<Cards::CouponDailyRewardOfferCard>(cardTemplate, parent);
            break;
        default:
            // DailyRewardTab passes None for a day without an entry, which ends here, so such a
            // day does not reach Setup.
            throw engine::ArgumentException("No daily reward card for the resource type " +
                                            std::to_string(static_cast<int>(type)));
    }
    card->Setup(day.entry, day.dayNumber, day.available, day.claimed);
    // This and the click action are assigned after Setup but before the caller's Create, so they
    // are in place for Create and not yet for Setup.
    card->templatesDataComponent = templates;
    card->clickAction = std::move(clickAction);
    return card;
}

}  // namespace Ui::Screens::Menu::Tabs
