/*
 * Fills the weapon category tab with an optional offer card followed by one card per weapon
 * category. Create asks for the offer, collects category ids from the weapon configurations,
 * builds the cards and starts a timer that keeps asking for the offer. A pressed card goes through
 * the click action with the name of the tab to open, while the chosen category travels separately
 * in the static CurrentCategoryId. Setup has to run before Create, since the cards are built from
 * its templates.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/MenuOfferCards.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/TabServices.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"

namespace Ui::Screens::Menu::Tabs {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::GameServices::GameServicesHub;

WeaponCategoriesTab::WeaponCategoriesTab(engine::GameObject* element) : AnimatedTab(element) {}

void WeaponCategoriesTab::Setup(Components::TemplatesDataComponent* templatesDataComponent_) {
    templatesDataComponent = engine::Ref<Components::TemplatesDataComponent>(templatesDataComponent_);
}

bool WeaponCategoriesTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const WeaponCategoriesTab*>(&other) != nullptr;
}

void WeaponCategoriesTab::Create() {
    AnimatedTab::Create();
    // Restarts the offer comparison from None, so a type remembered from an earlier Create is not
    // carried over.
    _currentOfferType = OfferType::None;
    int position = 0;
    if (TrySelectNewOfferCard()) {
        _currentOfferCard->Create();
        _currentOfferCard->IsFirst = true;
        AddCard(_currentOfferCard, 0);
        _currentOfferCard->SetActive(false);
        position = 1;
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    // Ids are collected before any card is built, so the default category is already left out when
    // the last index is worked out.
    std::vector<std::string> categories;
    if (container) {
        for (const auto& [categoryId, weapons] : container->WeaponConfigs().Dictionary()) {
            if (categoryId != DefaultCategoryId) {
                categories.push_back(categoryId);
            }
        }
    }
    engine::GameObject* cardTemplate =
        templatesDataComponent ? templatesDataComponent->GetTemplate(WeaponCategoryCardKey) : nullptr;
    // Without a template the list is emptied, which skips the card loop; the offer card, the
    // content size and the timer are still handled.
    if (cardTemplate == nullptr && !categories.empty()) {
        engine::Log::Error(std::string("[WeaponCategoriesTab] no template ") + WeaponCategoryCardKey);
        categories.clear();
    }
    // The first and last category cards never tick (an offer card before them is the first card).
    for (std::size_t i = 0; i < categories.size(); ++i) {
        auto card =
            std::make_shared<WeaponCategoryCard>(cardTemplate, rectangle(), UiManager::WindowType::Menu);
        card->Setup(categories[i], [this](const std::string& id) { OnWeaponCategoryClicked(id); });
        // The flags follow the category index, while position also counts the offer card: with an
        // offer and three categories the cards sit at 1, 2 and 3, with IsFirst on 1 and IsLast on
        // 3.
        card->IsFirst = i == 0;
        card->IsLast = i + 1 == categories.size();
        card->Create();
        card->SetActive(false);
        AddCard(card, position++);
    }
    RecalculateContentSize();
    offerTimer = Timer::Create(OfferCheckInterval, Timer::Action([this] { CheckOffer(); }), this, false);
}

void WeaponCategoriesTab::CheckOffer() {
    if (IsDropped() || !TrySelectNewOfferCard()) {
        return;
    }
    // Shown at once, without sliding.
    ShowOfferCardFirst(_currentOfferCard);
}

bool WeaponCategoriesTab::TrySelectNewOfferCard() {
    const OfferType type = TabServices::Current().WeaponCategoriesTabOffer();
    return FollowOffer(type, _currentOfferType, _currentOfferCard, [this](OfferType shown) {
        return MenuOfferCards::CategoriesTabCard(shown, templatesDataComponent.Get(), rectangle(),
                                                 [this] { OnDailyRewardClicked(); });
    });
}

void WeaponCategoriesTab::OnWeaponCategoryClicked(const std::string& categoryId) {
    // Stored before the action runs, so whatever opens the weapons tab from it already reads the
    // new id.
    CurrentCategoryId = categoryId;
    if (clickAction) {
        clickAction("WeaponsTab");
    }
}

void WeaponCategoriesTab::OnDailyRewardClicked() {
    if (clickAction) {
        clickAction("DailyRewardTab");
    }
}

void WeaponCategoriesTab::Drop() {
    // The timer callback holds a raw this, so it is stopped before the base class takes the tab
    // down.
    if (offerTimer) {
        offerTimer->Drop();
        offerTimer.reset();
    }
    // Gives up only this tab's share of the card; no Drop is called on it here.
    if (_currentOfferCard) {
        _currentOfferCard.reset();
    }
    AnimatedTab::Drop();
}

}  // namespace Ui::Screens::Menu::Tabs
