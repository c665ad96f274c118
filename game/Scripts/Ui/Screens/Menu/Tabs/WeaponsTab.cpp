/*
 * Builds the cards of one weapon category, led by an offer card when there is one, and passes buy
 * and choose presses on to the actions set from outside. Create looks the category up by the id
 * given to Setup, lets each weapon's requirement type pick its card class, and then starts the
 * timer that repeats the offer check. A weapon that cannot be shown is logged and left out,
 * without stopping the others. The card and timer callbacks hold a raw this, so they rely on the
 * tab being alive.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"

#include <cctype>
#include <exception>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardMap.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/MenuOfferCards.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/TabServices.h"

namespace Ui::Screens::Menu::Tabs {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::GameServices::GameServicesHub;

WeaponsTab::WeaponsTab(engine::GameObject* element) : AnimatedTab(element) {}

// Has to run before Create, which needs both the templates and the category id.
void WeaponsTab::Setup(Components::TemplatesDataComponent* templatesDataComponent_,
                       std::string weaponCategoryId_) {
    templatesDataComponent = engine::Ref<Components::TemplatesDataComponent>(templatesDataComponent_);
    _weaponCategoryId = std::move(weaponCategoryId_);
}

std::string WeaponsTab::Name() const {
    // Changes a copy, because the dictionary lookup in Create needs the id in its original case.
    std::string name = _weaponCategoryId;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Compares the type only: two weapon tabs are equal even when their categories differ.
bool WeaponsTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const WeaponsTab*>(&other) != nullptr;
}

void WeaponsTab::Create() {
    AnimatedTab::Create();
    // Forgets the type of an earlier Create, so the offer is judged afresh against None.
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
    const auto* weapons =
        container ? container->WeaponConfigs().Dictionary().Find(_weaponCategoryId) : nullptr;
    // A missing service, a missing container and an unknown category all end here; the tab then
    // has no weapon cards but still sizes its content and follows the offer.
    if (weapons == nullptr) {
        engine::Log::Error("[WeaponsTab] no weapon category " + _weaponCategoryId);
    } else {
        const std::size_t count = weapons->Dictionary().Count();
        std::size_t index = 0;
        for (const auto& [weaponId, configRef] : weapons->Dictionary()) {
            const bool first = index == 0;
            // The index moves on before the comparison: with three weapons the third one gives 3
            // == 3 and is the last.
            const bool last = ++index == count;
            const auto config = configRef.Get();
            // The requirement is checked here because its type chooses the card below.
            if (!config || !config->GettingRequirementConfig()) {
                engine::Log::Error("[WeaponsTab] no configuration of " + weaponId);
                continue;
            }
            std::shared_ptr<Cards::WeaponCardBase> card;
            // Caught per weapon, so a requirement type for which no card can be made costs only
            // that one card.
            try {
                card = Cards::WeaponCardMap::GetCard(config->GettingRequirementConfig()->Type(),
                                                     templatesDataComponent.Get(), rectangle(),
                                                     UiManager::WindowType::Menu);
            } catch (const std::exception& error) {
                engine::Log::Error("[WeaponsTab] no card for " + weaponId + ": " + error.what());
                continue;
            }
            card->Setup(weaponId, _weaponCategoryId);
            card->AddBuyClickAction([this](const std::string& id, const std::string& category,
                                           bool obtained) { OnClickBuyWeaponCard(id, category, obtained); });
            card->AddChooseClickAction([this](const std::string& id, const std::string& category) {
                OnClickChooseWeaponCard(id, category);
            });
            card->IsFirst = first;
            card->IsLast = last;
            card->Create();
            card->SetActive(false);
            // Position grows only when a card is added, so skipped weapons leave no gap in the
            // row.
            AddCard(card, position++);
        }
    }
    RecalculateContentSize();
    offerTimer = Timer::Create(OfferCheckInterval, Timer::Action([this] { CheckOffer(); }), this, false);
}

void WeaponsTab::CheckOffer() {
    // The dropped test comes first, so a late tick neither asks the offer service nor builds a
    // card for a closed tab.
    if (IsDropped() || !TrySelectNewOfferCard()) {
        return;
    }
    ShowOfferCardFirst(_currentOfferCard);
}

bool WeaponsTab::TrySelectNewOfferCard() {
    const OfferType type = TabServices::Current().WeaponsTabOffer();
    return FollowOffer(type, _currentOfferType, _currentOfferCard, [this](OfferType shown) {
        return MenuOfferCards::WeaponsTabCard(shown, templatesDataComponent.Get(), rectangle());
    });
}

void WeaponsTab::OnClickBuyWeaponCard(const std::string& weaponId, const std::string& weaponCategoryId,
                                      bool obtained) {
    if (buyClickAction) {
        buyClickAction(weaponId, weaponCategoryId, obtained);
    }
    // Stands outside the condition, so the attempt is counted even with no buy action set.
    TabServices::Current().CountBuyAttempt();
}

void WeaponsTab::OnClickChooseWeaponCard(const std::string& weaponId, const std::string& weaponCategoryId) {
    if (chooseClickAction) {
        chooseClickAction(weaponId, weaponCategoryId);
    }
}

void WeaponsTab::Drop() {
    // Stopped before the base Drop so that no further offer check starts during the teardown.
    if (offerTimer) {
        offerTimer->Drop();
        offerTimer.reset();
    }
    _currentOfferCard.reset();
    AnimatedTab::Drop();
}

}  // namespace Ui::Screens::Menu::Tabs
