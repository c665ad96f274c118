/*
 * Runs the menu window: a header with currency counters and buttons above one scrolling tab at a
 * time. Create() wires events and elements, then FadeIn() either rebuilds the tab left open or
 * starts afresh. Later changes go through TrySwitchTab(), which refuses while a switch is running.
 * The current tab, the back stack and the pending futures are shared by these paths. Hide() and
 * Drop() first cut the wiring, then stop tweens and futures and drop a half-switched tab; Hide()
 * still lets the cards slide out before the window closes.
 */
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"

#include <algorithm>
#include <exception>

#include "engine/anim/animator/Animator.h"
#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/DelayFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Futures/LocalRotationFuture.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/DailyRewardTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoriesTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"

namespace Ui::Screens::Menu {

using Basement::GEvent;
using Basement::ZuvekFramework::AppEngine::DelayFuture;
using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Common::Events::CommonEvents;
using Game::BusinessLogic::Models::SimpleResourceType;
using Game::GameServices::GameServicesHub;
using UiManager::EffectGuiBehaviour;
using UiManager::EffectGUIBehaviourState;
using UiManager::WindowType;
using UiNotificationPins::BankNotificationPin;

namespace {

// Windows and tabs are unrelated base classes, so this casts across them. No window gives null;
// callers that use the result unchecked rely on BuildTab() producing only windows that are also
// tabs.
ITab* AsTab(const std::shared_ptr<EffectGuiBehaviour>& window) {
    return dynamic_cast<ITab*>(window.get());
}

// A null future counts as done, so IsSwitching() is false before the first switch.
bool IsDone(const Basement::ZuvekFramework::Futures::IFuturePtr& future) {
    return !future || future->isFinished();
}

// Silences the arena and the character while the menu is open. FadeIn() mutes and FadeOut()
// unmutes; a service that is absent is skipped without affecting the other.
void Mute(bool mute) {
    if (const auto arenas = GameServicesHub::ArenasService()) {
        if (mute) {
            arenas->MuteArenaMusic();
            arenas->MuteAllArenaSounds();
        } else {
            arenas->UnMuteArenaMusic();
            arenas->UnMuteAllArenaSounds();
        }
    }
    if (const auto character = GameServicesHub::CharacterService()) {
        if (mute) {
            character->MuteSounds();
        } else {
            character->UnMuteSounds();
        }
    }
}

}  // namespace

MenuScreen::MenuScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
    : EffectGuiBehaviour(templateObject, parent, WindowType::Menu) {}

MenuScreen::~MenuScreen() {
    // Covers a screen destroyed without Hide() or Drop(): the events hold its raw pointer and
    // would call into freed memory. After either of them this does nothing.
    Unwire();
}

void MenuScreen::Sound(const std::string& id, SoundAction action) {
    auto& sounds = Common::Sound::InterfaceSounds::Current();
    switch (action) {
        case SoundAction::Once:
            sounds.Play(id);
            break;
        case SoundAction::Loop:
            sounds.PlayLoop(id, false);
            break;
        case SoundAction::Stop:
            sounds.Stop(id, false);
            break;
    }
}

// Reduces a qualified name to its last part, so "Menu.Tabs.WeaponsTab" becomes "WeaponsTab"; a
// name without a dot comes back whole. Names are compared in this form, so callers may pass
// either.
std::string MenuScreen::ShortTypeName(const std::string& type) {
    const auto dot = type.find_last_of('.');
    return dot == std::string::npos ? type : type.substr(dot + 1);
}

void MenuScreen::SetStartingTab(const std::string& tabType) {
    // Only remembered here. FadeIn() reads it, so it has to be set before Create() to affect that
    // opening.
    _startingTab = tabType;
}

ITab* MenuScreen::CurrentTab() const {
    return AsTab(currentTab);
}

bool MenuScreen::IsSwitching() const {
    return !IsDone(switchTabsFuture);
}

void MenuScreen::Create() {
    EffectGuiBehaviour::Create();
    // A repeated Create() first removes the earlier wiring; otherwise each event and click would
    // be handled twice.
    Unwire();
    // Each creation gets its own token. A delayed call left from an earlier one holds the old
    // token, already set to false, and does nothing.
    aliveToken = std::make_shared<bool>(true);
    wired = true;
    currencyService = GameServicesHub::CurrencyService();
    // 2. Global events and the currency.
    GEvent::Attach(CommonEvents::openBank, {this, &MenuScreen::UpdateCurrency}, this);
    GEvent::Attach(CommonEvents::noAdsBought, {this, &MenuScreen::OnNoAdsBought}, this);
    GEvent::Attach(CommonEvents::subscriptionBought, {this, &MenuScreen::OnSubscriptionBought}, this);
    if (currencyService) {
        currencyService->OnTokenAdded().Add(this, &MenuScreen::OnCurrencyUpdated);
    }
    // 3, 4. The pin and the no-ads button's rule.
    bankNotificationPin = std::make_shared<BankNotificationPin>();
    const auto subscription = GameServicesHub::SubscriptionService();
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    const auto noAds =
        context ? context->GetChild<Game::BusinessLogic::Models::NoAdsModel>("Player", "NoAds") : nullptr;
    // The button is offered unless a subscription or the no-ads purchase is in force. A missing
    // service or model counts as not bought, so the button then shows.
    needToShowNoAdsButton =
        !(subscription && subscription->IsSubscriptionActive()) && !(noAds && noAds->IsBought());
    // 5. The counters.
    engine::GameObject* element = nullptr;
    // The counter starts at the present amount, so opening the menu does not count up from zero.
    // Without a currency service it starts at 0 and UpdateCurrency() leaves it there.
    if (TryGetElement(SoftCoinCounterKey, element)) {
        softCoinCounter = std::make_unique<Components::CoinCounter>(element);
        softCoinCounter->Create();
        softCoinCounter->Initialize(currencyService ? currencyService->SmallTokenAmount() : 0.0f);
    }
    if (TryGetElement(HardCoinCounterKey, element)) {
        hardCoinCounter = std::make_unique<Components::CoinCounter>(element);
        hardCoinCounter->Create();
        hardCoinCounter->Initialize(currencyService ? currencyService->BigTokenAmount() : 0.0f);
    }
    // 6. Elements and clicks.
    engine::Text* titleText = nullptr;
    TryGetElementComponent(TitleKey, titleText);
    title = engine::Ref<engine::Text>(titleText);
    Components::TemplatesDataComponent* templates = nullptr;
    TryGetElementComponent(TemplatesDataComponentKey, templates);
    templatesDataComponent = engine::Ref<Components::TemplatesDataComponent>(templates);
    engine::Image* image = nullptr;
    TryGetElementComponent(CloseButtonKey, image);
    menuCloseImage = engine::Ref<engine::Image>(image);
    // Cleared before the variable is used again, so a failed lookup cannot pass the button's image
    // off as the icon.
    image = nullptr;
    TryGetElementComponent(CloseButtonIconImageKey, image);
    menuCloseIconImage = engine::Ref<engine::Image>(image);
    // Stores the button and keeps its listener handle, which Unwire() needs to remove exactly this
    // listener. Enabling it also undoes a lock left by a daily claim whose delayed call was killed
    // when the menu closed. An absent button gives an empty reference and no listener.
    const auto wire = [this](const char* key, engine::Ref<engine::Button>& field,
                             void (MenuScreen::*handler)()) {
        engine::Button* button = nullptr;
        TryGetElementComponent(key, button);
        field = engine::Ref<engine::Button>(button);
        if (button != nullptr) {
            button->SetInteractable(true);
            listeners.emplace_back(field,
                                   button->OnClick().AddListener([this, handler] { (this->*handler)(); }));
        }
    };
    wire(CloseButtonKey, menuCloseButton, &MenuScreen::OnCloseButtonClicked);
    wire(SoftCurrencyButtonKey, softCurrencyButton, &MenuScreen::OnSoftCurrencyClicked);
    wire(HardCurrencyButtonKey, hardCurrencyButton, &MenuScreen::OnHardCurrencyClicked);
    wire(NoAdsButtonKey, noAdsButton, &MenuScreen::OnNoAdsClicked);
    wire(SocialsButtonKey, socialsButton, &MenuScreen::OnSocialsClicked);
    wire(SettingsButtonKey, settingsButton, &MenuScreen::OnSettingsClicked);
    engine::Animator* animator = nullptr;
    TryGetElementComponent(NoAdsButtonKey, animator);
    noAdsAnimation = engine::Ref<engine::Animator>(animator);
    animator = nullptr;
    TryGetElementComponent(SocialsButtonKey, animator);
    socialsAnimation = engine::Ref<engine::Animator>(animator);
    softNotificationObject = TryGetElement(SoftNotificationImageKey, element) ? element : nullptr;
    hardNotificationObject = TryGetElement(HardNotificationImageKey, element) ? element : nullptr;
    engine::ScrollRect* scroll = nullptr;
    TryGetElementComponent(ScrollViewTabsKey, scroll);
    scrollView = engine::Ref<engine::ScrollRect>(scroll);
    // 7 - 10.
    UpdateCurrency({});
    // Has to come after the element lookups, because BuildTab() uses the templates and the scroll
    // view found above.
    FadeIn();
    AnimateButtons();
    // Restoring a tab in FadeIn() sets no title, so it is written here for both ways of opening.
    if (const ITab* tab = CurrentTab()) {
        SetTitle(tab->Name());
    }
    if (engine::Button* button = noAdsButton.Get()) {
        button->GetGameObject().SetActive(needToShowNoAdsButton);
    }
}

// Serves as an event handler and as a direct call, so the argument is ignored. The pins are
// refreshed even without a currency service.
void MenuScreen::UpdateCurrency(const std::any&) {
    if (currencyService) {
        if (softCoinCounter) {
            softCoinCounter->Animate(currencyService->SmallTokenAmount());
        }
        if (hardCoinCounter) {
            hardCoinCounter->Animate(currencyService->BigTokenAmount());
        }
    }
    BankNotificationPin().ShowPins(softNotificationObject.Get(), hardNotificationObject.Get());
}

void MenuScreen::OnCurrencyUpdated(SimpleResourceType, float) {
    // The delivered type and amount are not used: both totals are read again from the service, so
    // a counter cannot drift from it.
    UpdateCurrency({});
}

// Chooses between restoring and starting afresh. Say the starting tab is the categories: if the
// menu closed on the weapons tab with the categories in the back stack, the weapons tab is rebuilt
// and the way back is kept. If the starting tab is neither the open one nor in the stack, the old
// trail is discarded and the starting tab opens.
void MenuScreen::FadeIn() {
    Mute(true);
    Sound(OpeningSound, SoundAction::Once);
    Sound(LoopSound, SoundAction::Loop);
    const std::string starting = ShortTypeName(_startingTab);
    bool restore = false;
    if (const ITab* tab = CurrentTab()) {
        restore =
            ShortTypeName(tab->TypeName()) == starting ||
            std::any_of(_previousTabs.begin(), _previousTabs.end(),
                        [&starting](const std::string& type) { return ShortTypeName(type) == starting; });
    }
    if (!restore) {
        // The old tab is forgotten first, so TrySwitchTab() has nothing to compare with or slide
        // out. The stack is emptied before SetCloseButton(), which acts only on an empty one.
        currentTab.reset();
        _previousTabs.clear();
        SetCloseButton();
        TrySwitchTab(_startingTab);
        return;
    }
    // The tab left open last time was dropped with the menu: it is built again for the same type
    // (the same category or bank) and slides in after the delay.
    const auto* bank = dynamic_cast<const Tabs::BankTab*>(currentTab.get());
    // One class serves both banks, so its class name would not tell which to build; subTab() does.
    currentTab = BuildTab(bank != nullptr ? bank->subTab() : ShortTypeName(CurrentTab()->TypeName()));
    if (!currentTab) {
        return;
    }
    StartAtTheBeginning(*currentTab);
    currentTab->Create();
    // This future is shared with FadeOut(): a closing slide still waiting from the last time is
    // cancelled before it is replaced.
    if (fadeFuture) {
        fadeFuture->Cancel();
    }
    fadeFuture = std::make_shared<DelayFuture>(FadeDelay, CurrentTab()->FadeIn());
    fadeFuture->Run();
}

// Builds and sets up a tab but neither creates it nor makes it current, so the caller may still
// discard it. Each branch needs both the name and its content element; a known name whose element
// is missing therefore ends in the same error and null as an unknown one.
std::shared_ptr<EffectGuiBehaviour> MenuScreen::BuildTab(const std::string& type) {
    const std::string name = ShortTypeName(type);
    engine::GameObject* element = nullptr;
    Components::TemplatesDataComponent* templates = templatesDataComponent.Get();
    std::shared_ptr<EffectGuiBehaviour> tab;
    if (name == WeaponsTabName && TryGetElement(WeaponCardsContentKey, element)) {
        auto weapons = std::make_shared<Tabs::WeaponsTab>(element);
        // The category is read from a static of the categories tab at this moment, so it must be
        // set before the switch is requested.
        weapons->Setup(templates, Tabs::WeaponCategoriesTab::CurrentCategoryId);
        weapons->AddBuyClickAction([this](const std::string& id, const std::string& category, bool bought) {
            OnWeaponBuyTried(id, category, bought);
        });
        weapons->AddChooseClickAction(
            [this](const std::string& id, const std::string& category) { OnWeaponChosen(id, category); });
        tab = weapons;
    } else if (name == WeaponCategoriesTabName && TryGetElement(WeaponCategoriesContentKey, element)) {
        auto categories = std::make_shared<Tabs::WeaponCategoriesTab>(element);
        categories->Setup(templates);
        categories->AddClickAction([this](const std::string& next) { SwitchToNewTab(next); });
        tab = categories;
    } else if ((name == BankSoftCurrencyTabName && TryGetElement(BankSoftCurrencyContentKey, element)) ||
               (name == BankHardCurrencyTabName && TryGetElement(BankHardCurrencyContentKey, element))) {
        // The name passed along tells the shared bank class which currency it shows.
        auto bank = std::make_shared<Tabs::BankTab>(element, name);
        bank->Setup(templates, bankNotificationPin);
        tab = bank;
    } else if (name == DailyRewardTabName && TryGetElement(DailyRewardContentKey, element)) {
        auto daily = std::make_shared<Tabs::DailyRewardTab>(element);
        daily->Setup(templates);
        daily->AddClickAction([this](float delay) { OnDailyRewardButtonClickAction(delay); });
        tab = daily;
    } else {
        engine::Log::Error("[MenuScreen] no tab of the type " + type);
        return nullptr;
    }
    // Happens before the caller has accepted the tab, which is why TrySwitchTab() restores the
    // content when it rejects one.
    if (engine::ScrollRect* scroll = scrollView.Get()) {
        scroll->SetContent(element->GetComponent<engine::RectTransform>());
    }
    return tab;
}

// Returns true only when the new tab has become current and its switch has started. A running
// switch, a tab that cannot be built and one showing the same thing give false. Callers touch the
// back stack only on true, so a refused switch leaves the trail intact.
bool MenuScreen::TrySwitchTab(const std::string& type) {
    if (IsSwitching()) {
        return false;
    }
    auto next = BuildTab(type);
    if (!next) {
        return false;
    }
    if (const ITab* current = CurrentTab(); current != nullptr && current->IsEqual(*AsTab(next))) {
        // The scroll view goes back to the current tab's element.
        if (engine::ScrollRect* scroll = scrollView.Get()) {
            scroll->SetContent(currentTab->rectangle());
        }
        return false;
    }
    // The new tab is current from here on, although the old one is still visible and sliding. The
    // title and a closing menu thus already refer to the new tab.
    auto old = std::move(currentTab);
    currentTab = next;
    StartAtTheBeginning(*next);
    if (switchTabsFuture) {
        switchTabsFuture->Cancel();
    }
    // An old tab that is already dropped (the one left when the menu last closed) does not slide.
    if (old && old->CurrentState() == EffectGUIBehaviourState::Destroyed) {
        old.reset();
    }
    // The lambda holds both tabs by shared pointer, so the old one survives the slide although
    // currentTab has let go of it.
    switchTabsFuture = FutureUtils::Coroutine([this, old, next] { return SwitchTabsAnimated(old, next); });
    switchTabsFuture->Run();
    SetTitle(AsTab(next)->Name());
    return true;
}

void MenuScreen::StartAtTheBeginning(const EffectGuiBehaviour& tab) {
    // A tab is built anew each time it is entered: its strip starts at its first card, not where the
    // element was scrolled to last time.
    if (engine::RectTransform* content = tab.rectangle()) {
        // Only x is reset; a strip scrolled to (-840, 12) goes to (0, 12).
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y});
    }
}

// Creates the new tab at once but slides it in only after the old one has had SwitchTabsDelay to
// leave and has been dropped. Without an old tab there is no wait. The tabs are passed by value so
// that the suspended coroutine owns its own pointers.
FutureEnumerator MenuScreen::SwitchTabsAnimated(std::shared_ptr<EffectGuiBehaviour> oldTab,
                                                std::shared_ptr<EffectGuiBehaviour> newTab) {
    newTab->Create();
    if (oldTab) {
        // Held across the wait: if the future is cancelled there, the Drop() below is not reached
        // and DropSwitchingTab() takes over.
        switchingOldTab = oldTab;
        AsTab(oldTab)->FadeOut()->Run();
        co_yield FutureUtils::Wait(SwitchTabsDelay)->Run();
        oldTab->Drop();
        switchingOldTab.reset();
    }
    AsTab(newTab)->FadeIn()->Run();
}

void MenuScreen::SwitchToNewTab(const std::string& type) {
    // Copied before the switch, which replaces currentTab.
    const auto old = currentTab;
    if (!TrySwitchTab(type) || !old) {
        return;
    }
    const std::string oldClass = AsTab(old)->TypeName();
    // Only a change of class adds a step back. Going from one bank to the other keeps the stack as
    // it was, so back leads to the tab visited before the banks.
    if (oldClass != CurrentTab()->TypeName()) {
        _previousTabs.push_back(oldClass);
        SetBackButton();
    }
}

void MenuScreen::SwitchToBackTab() {
    // Goes through TrySwitchTab() rather than SwitchToNewTab(), which would push the tab being
    // left and make back run in a circle. The entry is removed only after success, so a refused
    // step can be tried again.
    if (_previousTabs.empty() || !TrySwitchTab(_previousTabs.back())) {
        return;
    }
    if (engine::Button* close = menuCloseButton.Get()) {
        close->SetInteractable(true);
    }
    _previousTabs.pop_back();
    SetCloseButton();
}

void MenuScreen::SetCloseButton() {
    // With two entries, one step back leaves one and the back look stays; the close look returns
    // when the last entry is gone.
    if (_previousTabs.empty()) {
        SetCloseSprites(CloseButtonSprite, CloseButtonIconSprite);
    }
}

void MenuScreen::SetBackButton() {
    SetCloseSprites(BackButtonSprite, BackButtonIconSprite);
}

// Swaps the button and icon sprites by key. A missing service, configuration or key ends in a
// warning and a null sprite, which is still assigned.
void MenuScreen::SetCloseSprites(const char* button, const char* icon) {
    const auto configs = GameServicesHub::ConfigsService();
    const auto sprites = configs ? configs->SpriteConfig() : nullptr;
    const auto find = [&sprites](const char* key) -> std::shared_ptr<engine::Sprite> {
        const auto* found = sprites ? sprites->Sprites.Dictionary().Find(key) : nullptr;
        if (found == nullptr) {
            engine::Log::Warning(std::string("[MenuScreen] no sprite ") + key);
            return nullptr;
        }
        return found->Get();
    };
    if (engine::Image* image = menuCloseImage.Get()) {
        image->SetSprite(find(button));
    }
    if (engine::Image* image = menuCloseIconImage.Get()) {
        image->SetSprite(find(icon));
    }
}

void MenuScreen::SetTitle(const std::string& text) {
    if (engine::Text* titleText = title.Get()) {
        titleText->SetText(text);
    }
}

void MenuScreen::ShowMainUi() {
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) {
        engine::Log::Warning("[MenuScreen] no screen manager: the menu stays open");
        return;
    }
    screens->Show(WindowType::MainUi, WindowType::BearTransition, 0.0f);
}

// The click sounds even when it is ignored. A step back during a switch would be refused by
// TrySwitchTab() anyway, but leaving the menu has no such check, so both are stopped here.
void MenuScreen::OnCloseButtonClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    if (IsSwitching()) {
        return;
    }
    if (!_previousTabs.empty()) {
        SwitchToBackTab();
    } else {
        ShowMainUi();
    }
}

void MenuScreen::OnSoftCurrencyClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    SwitchToNewTab(BankSoftCurrencyTabName);
}

void MenuScreen::OnHardCurrencyClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    SwitchToNewTab(BankHardCurrencyTabName);
}

namespace {

void ShowPopup(WindowType type) {
    const auto ui = GameServicesHub::UiService();
    const auto popups = ui ? ui->PopupManager() : nullptr;
    if (!popups) {
        engine::Log::Warning("[MenuScreen] no popup manager");
        return;
    }
    // A popup that throws while opening is logged, and the menu goes on running.
    try {
        popups->Show(type, WindowType::None, 0.0f);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MenuScreen] the popup did not open: ") + error.what());
    }
}

}  // namespace

void MenuScreen::OnNoAdsClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    ShowPopup(WindowType::NoAdsOffer);
}

void MenuScreen::OnSettingsClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    ShowPopup(WindowType::SettingsPopup);
}

void MenuScreen::OnSocialsClicked() {
    Sound(ButtonClickSound, SoundAction::Once);
    ShowPopup(WindowType::SocialPopup);
}

void MenuScreen::OnWeaponBuyTried(const std::string& weaponId, const std::string& weaponCategoryId,
                                  bool isBought) {
    // A successful buy counts as a choice: the weapon is activated and the menu is left. A failed
    // attempt needs nothing from the menu.
    if (isBought) {
        OnWeaponChosen(weaponId, weaponCategoryId);
    }
}

void MenuScreen::OnWeaponChosen(const std::string& weaponId, const std::string&) {
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        // An activation that throws does not hold the player in the menu; the error is logged and
        // the way out below is still taken.
        try {
            switcher->ActivateWeapon(weaponId);
        } catch (const std::exception& error) {
            engine::Log::Error("[MenuScreen] " + weaponId + " was not activated: " + error.what());
        }
    }
    // During a switch the weapon is activated but the menu stays open.
    if (!IsSwitching()) {
        ShowMainUi();
    }
}

void MenuScreen::SetButtonsInteractable(bool interactable) {
    // These are the header buttons that can leave the current tab; the others only open popups and
    // stay usable.
    for (const auto* button : {&menuCloseButton, &softCurrencyButton, &hardCurrencyButton}) {
        if (engine::Button* b = button->Get()) {
            b->SetInteractable(interactable);
        }
    }
}

void MenuScreen::OnDailyRewardButtonClickAction(float delayBeforeSwitchToBackTab) {
    // The claimed day's reward comes from the card's own timers: until then leaving the tab (the
    // close button, or a bank from the header) would drop the card and lose the reward.
    SetButtonsInteractable(false);
    // The call may fire after the screen is gone or unwired. A destroyed screen makes the token
    // expire and Unwire() sets it to false, and either one stops the lambda before it uses the
    // screen.
    const std::weak_ptr<bool> alive = aliveToken;
    // Runs on unscaled time, so a slowed or stopped game clock does not hold it up. The id lets
    // Hide() and Drop() kill it through Tweens::Kill(this).
    engine::Tweens::DelayedCall(
        delayBeforeSwitchToBackTab,
        [this, alive] {
            const auto token = alive.lock();
            if (!token || !*token) {
                return;
            }
            // The buttons come back even if this switch is refused or the stack is empty, so the
            // header cannot stay locked.
            SwitchToBackTab();
            SetButtonsInteractable(true);
        },
        engine::TimeClock::Unscaled)
        ->SetId(this);
}

void MenuScreen::AnimateButtons() {
    if (engine::Animator* animator = noAdsAnimation.Get(); animator != nullptr && needToShowNoAdsButton) {
        animator->Play(NoAdsBounceAnimation);
    }
    if (engine::Animator* animator = socialsAnimation.Get()) {
        animator->Play(SocialsBounceAnimation);
    }
    // The rotation never ends by itself, so an earlier loop is cancelled first; two loops would
    // turn the same button against each other.
    if (settingsRotatingFuture) {
        settingsRotatingFuture->Cancel();
    }
    settingsRotatingFuture = FutureUtils::Coroutine([this] { return SettingsRotation(); });
    settingsRotatingFuture->Run();
}

// Loops until its future is cancelled or the button is gone.
FutureEnumerator MenuScreen::SettingsRotation() {
    while (true) {
        // Looked up again on each pass, since the button may disappear during the waits.
        engine::Button* button = settingsButton.Get();
        if (button == nullptr) {
            co_return;
        }
        engine::Transform& transform = button->GetTransform();
        const engine::Vector3 euler = transform.LocalRotation().EulerAngles();
        const auto z = static_cast<float>(engine::Random::Range(0, 360));
        // Only z gets a new target: from (0, 0, 90) and a draw of 200 the button turns to (0, 0,
        // 200), then rests for SettingsRotationDelay before the next draw.
        co_yield std::make_shared<::Futures::LocalRotationFuture>(
            engine::Ref<engine::Transform>(&transform), engine::Quaternion::Euler(euler.x, euler.y, z),
            SettingsRotationDuration)
            ->Run();
        co_yield FutureUtils::Wait(SettingsRotationDelay)->Run();
    }
}

void MenuScreen::OnNoAdsBought(const std::any&) {
    // Hides the button at once; needToShowNoAdsButton is left as it is and worked out again by the
    // next Create().
    if (engine::Button* button = noAdsButton.Get()) {
        button->GetGameObject().SetActive(false);
    }
}

void MenuScreen::OnSubscriptionBought(const std::any&) {
    OnNoAdsBought({});
}

// Takes back what Create() attached, at most once per creation, so Hide(), Drop() and the
// destructor may all call it. The handlers are matched by object and method, so each attach added
// to Create() needs its counterpart here.
void MenuScreen::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    GEvent::Detach(CommonEvents::openBank, {this, &MenuScreen::UpdateCurrency});
    GEvent::Detach(CommonEvents::noAdsBought, {this, &MenuScreen::OnNoAdsBought});
    GEvent::Detach(CommonEvents::subscriptionBought, {this, &MenuScreen::OnSubscriptionBought});
    if (currencyService) {
        currencyService->OnTokenAdded().Remove(this, &MenuScreen::OnCurrencyUpdated);
    }
    for (auto& [button, listener] : listeners) {
        // A button may have been destroyed before the screen, and its listener then needs no
        // removal.
        if (engine::Button* b = button.Get()) {
            b->OnClick().RemoveListener(listener);
        }
    }
    listeners.clear();
    if (aliveToken) {
        *aliveToken = false;
    }
    for (auto* counter : {&softCoinCounter, &hardCoinCounter}) {
        if (*counter) {
            (*counter)->Drop();
            counter->reset();
        }
    }
}

// Cancelling a switch in its wait can leave switchingOldTab set, so DropSwitchingTab() has to
// follow.
void MenuScreen::CancelFutures() {
    for (auto* future : {&switchTabsFuture, &fadeFuture, &settingsRotatingFuture}) {
        if (*future) {
            (*future)->Cancel();
        }
    }
}

void MenuScreen::DropSwitchingTab() {
    // A switch cut short leaves its old tab undropped: its cards would stay on the frame loop.
    if (switchingOldTab) {
        // The member is emptied before Drop(), so nothing that the drop sets off can find the same
        // tab here again.
        auto old = std::move(switchingOldTab);
        switchingOldTab.reset();
        old->Drop();
    }
}

// Does not close the window itself: FadeOut() calls the base Hide() when the tab is gone. The
// futures are cancelled before it because FadeOut() starts its own slide in fadeFuture.
void MenuScreen::Hide(bool dropItem, bool outSide) {
    Unwire();
    engine::Tweens::Kill(this);
    CancelFutures();
    DropSwitchingTab();
    FadeOut(dropItem, outSide);
}

void MenuScreen::FadeOut(bool dropItem, bool outSide) {
    Sound(ClosingSound, SoundAction::Once);
    Sound(LoopSound, SoundAction::Stop);
    Mute(false);
    // A tab that is absent or already dropped will not raise Destroyed any more, so waiting for it
    // would keep the window open; it closes directly.
    if (!currentTab || currentTab->CurrentState() == EffectGUIBehaviourState::Destroyed) {
        EffectGuiBehaviour::Hide(dropItem, outSide);
        return;
    }
    // The handler stays on the tab, which the screen owns, so a strong pointer here would keep
    // both alive in a cycle.
    const std::weak_ptr<EffectGuiBehaviour> self = weak_from_this();
    const auto tab = currentTab;
    // The screen closes once its tab is dropped, at the end of the cards' slide (Destroyed is raised
    // once, so the handler stays on the dropped tab).
    tab->StateChanged().Add([self, dropItem, outSide](EffectGUIBehaviourState state) {
        if (state != EffectGUIBehaviourState::Destroyed) {
            return;
        }
        if (const auto screen = self.lock()) {
            // Names the base version on purpose: a virtual call would enter MenuScreen::Hide()
            // again and start another fade.
            screen->EffectGuiBehaviour::Hide(dropItem, outSide);
        }
    });
    if (fadeFuture) {
        fadeFuture->Cancel();
    }
    auto slide = AsTab(tab)->FadeOut();
    // The closing runs as a chain: FadeDelay passes, the cards slide out, Done drops the tab, and
    // its Destroyed state closes the window. The listener is attached before the start so that the
    // end cannot be missed, and it holds the tab until then.
    slide->AddListener(FutureCompletionState::Done,
                       Basement::ZuvekFramework::Futures::FutureListener([tab](IFuture*) { tab->Drop(); }));
    fadeFuture = std::make_shared<DelayFuture>(FadeDelay, slide);
    fadeFuture->Run();
}

// The immediate teardown, without slide or delay. currentTab is dropped but not reset, because a
// later FadeIn() reads its type to rebuild it.
void MenuScreen::Drop() {
    Unwire();
    engine::Tweens::Kill(this);
    CancelFutures();
    DropSwitchingTab();
    if (currentTab) {
        currentTab->Drop();
    }
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Screens::Menu
