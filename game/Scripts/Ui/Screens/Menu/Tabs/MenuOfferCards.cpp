/*
 * Chooses and constructs the offer card for the front of the two weapon strips, one method for
 * each tab. An offer type maps to a card class and to a template key held by the tab. A null
 * result has two causes: the offer has no card on that tab, which is silent, or the template is
 * missing, which is logged. Callers must therefore check for null before they create or add the
 * card.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/MenuOfferCards.h"

#include <string>

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BloodOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PackOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PremiumOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/SpecialOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"

namespace Ui::Screens::Menu::Tabs {

namespace {

// A null component and a key that gives no template end alike: one logged error and null.
engine::GameObject* TemplateOf(Components::TemplatesDataComponent* templates, const char* key) {
    engine::GameObject* found = templates != nullptr ? templates->GetTemplate(key) : nullptr;
    if (found == nullptr) {
        engine::Log::Error(std::string("[MenuOfferCards] no template ") + key);
    }
    return found;
}

template <class Card>
std::shared_ptr<Card> Make(Components::TemplatesDataComponent* templates, const char* key,
                           engine::RectTransform* parent) {
    engine::GameObject* found = TemplateOf(templates, key);
    // No template means no card, so the branches below test the result before they write to its
    // fields.
    return found != nullptr ? std::make_shared<Card>(found, parent, UiManager::WindowType::Menu) : nullptr;
}

}  // namespace

std::shared_ptr<Cards::AnimatedCard> MenuOfferCards::CategoriesTabCard(
    OfferType type, Components::TemplatesDataComponent* templates, engine::RectTransform* parent,
    std::function<void()> onDailyRewardClicked) {
    switch (type) {
        case OfferType::CouponOffer:
        case OfferType::BlockedCouponOffer: {
            auto card =
                Make<Cards::CouponOfferCard>(templates, WeaponCategoriesTab::RouletteTicketCardKey, parent);
            if (card) {
                // One class serves the open and the blocked coupon: the type is kept on the card,
                // and only CouponOffer makes it available.
                card->OfferType = type;
                card->isAvailable = type == OfferType::CouponOffer;
            }
            return card;
        }
        case OfferType::BloodOffer:
            return Make<Cards::BloodOfferCard>(templates, WeaponCategoriesTab::BloodOfferCardKey, parent);
        case OfferType::DailyRewardOffer: {
            auto card = Make<Cards::DailyRewardOfferBoxCard>(
                templates, WeaponCategoriesTab::DailyRewardBoxOfferCardKey, parent);
            if (card) {
                // Only this card takes the callback; for the other offers it goes unused.
                card->onClaimedAction = std::move(onDailyRewardClicked);
            }
            return card;
        }
        case OfferType::StartPackOffer:
        case OfferType::MasterPackOffer: {
            auto card = Make<Cards::PackOfferCard>(templates, WeaponCategoriesTab::PackOfferCardKey, parent);
            if (card) {
                // Start and master packs share the class and the template, so this field is what
                // tells them apart.
                card->OfferType = type;
            }
            return card;
        }
        case OfferType::SpecialOffer:
            return Make<Cards::SpecialOfferCard>(templates, WeaponCategoriesTab::SpecialX2OfferCardKey,
                                                 parent);
        // Covers None as well, so a strip without an offer gets no card and no error is logged.
        default:
            return nullptr;
    }
}

std::shared_ptr<Cards::AnimatedCard> MenuOfferCards::WeaponsTabCard(
    OfferType type, Components::TemplatesDataComponent* templates, engine::RectTransform* parent) {
    // Tested first, so another offer returns without a template lookup or a logged error.
    if (type != OfferType::PremiumOffer) {
        return nullptr;
    }
    return Make<Cards::PremiumOfferCard>(templates, WeaponsTab::PremiumOfferCardKey, parent);
}

}  // namespace Ui::Screens::Menu::Tabs
