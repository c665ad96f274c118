/*
 * Holds what weapon cards share: finding the elements, the favourite toggle with its animation,
 * the locked or unlocked view, and handing choose and buy events to the owner. weaponId is the key
 * for the title, configuration, favourite state and activation record, so it has to be set before
 * Create. Two animations are tracked separately, one for the favourite panel and one for the
 * alert, and Drop cancels both.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

#include <algorithm>
#include <cctype>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Game::BusinessLogic::Base::Entities;
using Game::BusinessLogic::Base::IContextService;
using Ease = Common::EasingFunctions::EasingFunction::Ease;

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

IFuturePtr Scale(engine::GameObject* object, const engine::Vector3& from, const engine::Vector3& to,
                 Ease ease) {
    // A missing object becomes an empty transform reference, so the sequences below can be built
    // without checking their elements first.
    engine::Transform* transform = object != nullptr ? &object->GetTransform() : nullptr;
    return std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
        engine::Ref<engine::Transform>(transform), from, to, ease, WeaponCardBase::AnimationTime);
}

}  // namespace

WeaponCardBase::WeaponCardBase(engine::GameObject* templateObject, engine::RectTransform* parent,
                               UiManager::WindowType type)
    : AnimatedCard(templateObject, parent, type) {
    if (const auto context = Modules::General::Services::GetService<IContextService>()) {
        favoriteWeaponsModel =
            context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>(Entities::FavoriteWeapons);
    }
}

// Asks the model each time, so the answer follows a change at once. Without a model no weapon
// counts as a favourite.
bool WeaponCardBase::IsSelected() const {
    return favoriteWeaponsModel != nullptr && favoriteWeaponsModel->InFavorite(weaponId);
}

// Null when the configuration service, the weapons container or the weapon's entry is missing;
// callers have to check.
std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> WeaponCardBase::Config()
    const {
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
    return weapons ? weapons->TryGetConfig(weaponId) : nullptr;
}

// A result of 0 can mean a cost of zero or that no configuration or requirement was found.
int WeaponCardBase::Cost() const {
    const auto config = Config();
    return config && config->GettingRequirementConfig() ? config->GettingRequirementConfig()->Cost() : 0;
}

void WeaponCardBase::Create() {
    AnimatedCard::Create();
    weaponChooseButtonObject = Element(WeaponChooseButtonKey);
    weaponChooseButton = Listen(WeaponChooseCardButtonKey, &WeaponCardBase::OnCardButtonClicked);
    titleText = ElementComponent<engine::Text>(TitleTextKey);
    descriptionImage = ElementComponent<engine::Image>(DescriptionImageKey);
    nonSelectedWeaponBackground = Element(NonSelectedWeaponEffectKey);
    FavoritePanelButton = Listen(FavoritePanelKey, &WeaponCardBase::OnFavoritePanelClicked);
    nonSelectedObject = Element(NonSelectedKey);
    selectedObject = Element(SelectedKey);
    selectedStarObject = Element(SelectedStarImageKey);
    if (titleText) {
        titleText->SetText(Upper(weaponId));
    }
    const auto config = Config();
    if (descriptionImage && config && config->UiConfig()) {
        descriptionImage->SetSprite(config->UiConfig()->ContentSprite().Get());
    }
    // The qualified call runs this class's version even where a derived card has its own, so a
    // derived view is not refreshed from here.
    WeaponCardBase::UpdateCardView();
    UpdateFavorite();
}

void WeaponCardBase::Drop() {
    if (weaponCardDropped) {
        return;
    }
    weaponCardDropped = true;
    // Running animations are cancelled before the listeners and the base card go, so they do not
    // carry on against a dropped card.
    for (IFuturePtr* running : {&future, &alertFuture}) {
        if (*running != nullptr) {
            (*running)->Cancel();
            running->reset();
        }
    }
    Unlisten(weaponChooseButton, &WeaponCardBase::OnCardButtonClicked);
    Unlisten(FavoritePanelButton, &WeaponCardBase::OnFavoritePanelClicked);
    AnimatedCard::Drop();
}

// Turns the background on for a weapon that was pre-activated but not yet activated. Pre-activated
// true with activated false shows it; once both are true, or when no record exists, it is hidden.
void WeaponCardBase::UpdateCardView() {
    bool neverUsed = false;
    if (const auto context = Modules::General::Services::GetService<IContextService>()) {
        if (const auto activated = context->GetChild<Game::BusinessLogic::Models::ActivatedWeapons>(
                Entities::ActivatedWeapons)) {
            std::shared_ptr<Game::BusinessLogic::Models::ActivatedWeapon> entry;
            if (activated->TryGetChild(weaponId, entry) && entry) {
                neverUsed = entry->WasPreActivated() && !entry->WasActivated();
            }
        }
    }
    if (nonSelectedWeaponBackground) {
        nonSelectedWeaponBackground->SetActive(neverUsed);
    }
}

// Route elements are the opposite of the choose button and the favourite panel. While locked, the
// card button is hidden with hideCardButtonWhileLocked true (false || false) and stays active with
// it false (false || true), so it can still take a press.
void WeaponCardBase::ApplyRouteView(bool unlocked, std::initializer_list<const char*> routeElements,
                                    bool hideCardButtonWhileLocked) const {
    for (const char* key : routeElements) {
        SetElementActive(key, !unlocked);
    }
    SetElementActive(WeaponChooseButtonKey, unlocked);
    SetElementActive(FavoritePanelKey, unlocked);
    SetElementActive(WeaponChooseCardButtonKey, unlocked || !hideCardButtonWhileLocked);
}

void WeaponCardBase::Choose() {
    if (!chooseClickAction) {
        return;
    }
    // The handler serves one choice. It is moved out and the field cleared before the call, so a
    // nested Choose finds nothing to run; the explicit null is needed because a moved-from
    // function object need not be empty.
    const auto action = std::move(chooseClickAction);
    chooseClickAction = nullptr;
    action(weaponId, weaponCategoryId);
}

// A purchase that did not go through keeps the handler for another try, while a successful one
// uses it up as Choose does.
void WeaponCardBase::ReportBuy(bool obtained) {
    if (!buyClickAction) {
        return;
    }
    if (!obtained) {
        // Works on a copy, so the handler may replace or clear the field while it is running.
        const auto action = buyClickAction;
        action(weaponId, weaponCategoryId, false);
        return;
    }
    const auto action = std::move(buyClickAction);
    buyClickAction = nullptr;
    action(weaponId, weaponCategoryId, true);
}

void WeaponCardBase::Alert() {
    // A repeated alert cancels the one in progress, so two do not animate the card together.
    if (alertFuture != nullptr) {
        alertFuture->Cancel();
    }
    alertFuture = AlertCard();
    alertFuture->Run();
}

void WeaponCardBase::ChooseUnlessLocked(bool unlocked) {
    // Checked before the lock, so once the choose handler is used up a locked card gives no alert
    // either.
    if (!chooseClickAction) {
        return;
    }
    if (!unlocked) {
        Alert();
        return;
    }
    Choose();
}

// Sets the two favourite elements directly, without animation, to match the model.
void WeaponCardBase::UpdateFavorite() const {
    const bool selected = IsSelected();
    if (nonSelectedObject) {
        nonSelectedObject->SetActive(!selected);
    }
    if (selectedObject) {
        selectedObject->SetActive(selected);
    }
}

// Changes the model first and then animates towards the state it reports. For a weapon that is not
// a favourite, AddFavorite runs, IsSelected turns true and the selecting sequence is built.
void WeaponCardBase::OnFavoritePanelClicked() {
    if (favoriteWeaponsModel == nullptr) {
        return;
    }
    if (IsSelected()) {
        favoriteWeaponsModel->RemoveFavorite(weaponId);
    } else {
        favoriteWeaponsModel->AddFavorite(weaponId);
    }
    // The old sequence switches the same objects, so it is stopped before a new one starts.
    if (future != nullptr) {
        future->Cancel();
    }
    engine::Ref<engine::GameObject> off = nonSelectedObject;
    engine::Ref<engine::GameObject> on = selectedObject;
    engine::Ref<engine::GameObject> star = selectedStarObject;
    // Wraps the switch in a future so that it happens at its turn in the sequence, not while the
    // list is being built. The reference is captured by value and checked when the step runs.
    const auto setActive = [](engine::Ref<engine::GameObject> object, bool active) {
        return FutureUtils::Run([object, active] {
            if (object) {
                object->SetActive(active);
            }
        });
    };
    if (IsSelected()) {
        // The panel is activated before it widens from zero, and the star follows after a pause.
        // EaseOutBack overshoots the target slightly before settling, which gives the pop.
        future = FutureUtils::SequenceFuture({
            setActive(off, false),
            setActive(on, true),
            Scale(on.Get(), {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, Ease::EaseOutBack),
            FutureUtils::Wait(0.15f),
            setActive(star, true),
            Scale(star.Get(), {0.8f, 0.8f, 1.0f}, {1.0f, 1.0f, 1.0f}, Ease::EaseOutBack),
        });
    } else {
        // Roughly the reverse: the star shrinks and goes first, then the panel narrows to zero.
        // Objects are switched off after their scaling, otherwise the movement would not be seen.
        future = FutureUtils::SequenceFuture({
            Scale(star.Get(), {1.2f, 1.2f, 1.0f}, {1.0f, 1.0f, 1.0f}, Ease::EaseInBack),
            setActive(star, false),
            FutureUtils::Wait(0.15f),
            Scale(on.Get(), {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, Ease::EaseInBack),
            setActive(on, false),
            setActive(off, true),
        });
    }
    future->Run();
}

}  // namespace Ui::Screens::Menu::Cards
