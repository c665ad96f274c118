/*
 * Connects the HUD's scene elements to the currency, subscription, weapon and favourites services
 * and keeps what it shows in step with their events. Create resolves the elements, builds the
 * child views and adds the listeners; Disconnect undoes the listeners and child views and is
 * shared by Create, Hide, Drop and the destructor, with the connected flag making repeated calls
 * do nothing. Hide disconnects at once but leaves the closing of the screen to a timer, which
 * Create, Drop and the destructor cancel. Services are looked up when needed and may be absent, in
 * which case the part that depends on them is skipped or falls back to a default.
 */
#include "game/Scripts/Ui/Screens/Main/MainUi.h"

#include <exception>
#include <string>

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/SpriteUtils/SpriteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Screens/Main/IMenuStartingTab.h"

namespace Ui::Screens::Main {

using Basement::GEvent;
using Common::Events::CommonEvents;
using Game::BusinessLogic::Models::SimpleResourceType;
using Game::GameServices::GameServicesHub;
using UiManager::WindowType;
using UiNotificationPins::BankNotificationPin;

namespace {

std::shared_ptr<Game::BusinessLogic::Base::IContextService> Context() {
    return Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
}

}  // namespace

// The model and the currency service may not be there yet at this point; Create asks again for
// whichever is still null.
MainUi::MainUi(engine::GameObject* templateObject, engine::RectTransform* parent)
    : EffectGuiBehaviour(templateObject, parent, WindowType::MainUi) {
    if (const auto context = Context()) {
        favoriteWeaponsModel =
            context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>("Player", "FavoriteWeapons");
    }
    currencyService = GameServicesHub::CurrencyService();
}

// The timer's callback captures this, so a pending one has to be dropped before the object goes
// away.
MainUi::~MainUi() {
    Disconnect();
    if (hideTimer) {
        hideTimer->Drop();
    }
}

// A missing model or service counts as not bought or not subscribed, so with neither present the
// answer is true. One of the two purchases is enough to make it false.
bool MainUi::BannersMayShow() {
    const auto context = Context();
    const auto noAds =
        context ? context->GetChild<Game::BusinessLogic::Models::NoAdsModel>("Player", "NoAds") : nullptr;
    const bool noAdsBought = noAds && noAds->IsBought();
    const auto subscription = GameServicesHub::SubscriptionService();
    const bool subscribed = subscription && subscription->IsSubscriptionActive();
    return !noAdsBought && !subscribed;
}

void MainUi::Create() {
    // When the HUD is created again within the 0.3 s after a Hide, the pending timer would close
    // the screen that has just come back, so it is cancelled first.
    if (hideTimer) {
        hideTimer->Drop();
        hideTimer.reset();
    }
    EffectGuiBehaviour::Create();
    if (!favoriteWeaponsModel) {
        if (const auto context = Context()) {
            favoriteWeaponsModel = context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>(
                "Player", "FavoriteWeapons");
        }
    }
    if (!currencyService) {
        currencyService = GameServicesHub::CurrencyService();
    }
    // Releases what an earlier Create left connected, so that a second Create without a Hide
    // between them does not add each listener twice. On the first run connected is false and the
    // call returns at once.
    Disconnect();
    connected = true;
    // 2. Global events.
    GEvent::Attach(CommonEvents::openBank, {this, &MainUi::UpdateCurrency}, this);
    GEvent::Attach(CommonEvents::subscriptionBought, {this, &MainUi::OnSubscriptionBought}, this);
    GEvent::Attach(CommonEvents::noAdsBought, {this, &MainUi::OnNoAdsBought}, this);
    // 3. The pins.
    bankNotificationPin = std::make_unique<BankNotificationPin>();
    engine::GameObject* element = nullptr;
    // 4. The trash bin.
    if (TryGetElement(TrashBinKey, element)) {
        trashBinView = std::make_unique<TrashBinView>(element);
        trashBinView->Create();
    }
    // 5. The counters.
    if (TryGetElement(SoftCoinCounterKey, element)) {
        softCoinCounter = std::make_unique<Components::CoinCounter>(element);
        softCoinCounter->Create();
        // Initialize gives the counter its starting amount, zero without a currency service; later
        // changes go through Animate.
        softCoinCounter->Initialize(currencyService ? currencyService->SmallTokenAmount() : 0.0f);
    }
    if (TryGetElement(HardCoinCounterKey, element)) {
        hardCoinCounter = std::make_unique<Components::CoinCounter>(element);
        hardCoinCounter->Create();
        hardCoinCounter->Initialize(currencyService ? currencyService->BigTokenAmount() : 0.0f);
    }
    // 6. Buttons, pins, icon, templates, the bar's root.
    auto button = [this](const char* key) -> engine::Button* {
        // A button that is not found becomes null, and the steps below skip it, so a layout
        // without one of the buttons still works.
        engine::Button* found = nullptr;
        return TryGetElementComponent(key, found) ? found : nullptr;
    };
    menuButton = button(MenuButtonKey);
    softCurrencyButton = button(SoftCurrencyButtonKey);
    hardCurrencyButton = button(HardCurrencyButtonKey);
    subscriptionButton = button(SubscriptionButtonKey);
    // The element variable is shared by several lookups, so a miss is turned into null explicitly
    // instead of relying on what the variable holds.
    softNotificationObject = TryGetElement(SoftNotificationImageKey, element) ? element : nullptr;
    hardNotificationObject = TryGetElement(HardNotificationImageKey, element) ? element : nullptr;
    engine::Image* icon = nullptr;
    weaponIcon = TryGetElementComponent(WeaponIconKey, icon) ? icon : nullptr;
    Components::TemplatesDataComponent* templates = nullptr;
    TryGetElementComponent(TemplatesDataComponentKey, templates);
    engine::GameObject* barRoot = nullptr;
    favoriteWeaponsPanelRectTransform = TryGetElement(FavoriteWeaponsPanelKey, barRoot)
                                            ? barRoot->GetComponent<engine::RectTransform>()
                                            : nullptr;
    if (engine::Button* subscription = subscriptionButton.Get()) {
        const auto service = GameServicesHub::SubscriptionService();
        // The button is hidden only when the service exists and reports an active subscription;
        // without the service it stays visible.
        subscription->GetGameObject().SetActive(!(service && service->IsSubscriptionActive()));
    }
    // 7.
    RefreshUiItemsByBannerOffset();
    // Needs the counters and pin objects resolved above. The argument is ignored by the handler,
    // so an empty value will do.
    UpdateCurrency({});
    // 8. Clicks and the currency.
    if (engine::Button* b = menuButton.Get()) {
        b->OnClick().AddListener({this, &MainUi::OnMenuClicked});
    }
    if (engine::Button* b = softCurrencyButton.Get()) {
        b->OnClick().AddListener({this, &MainUi::OnSoftCurrencyClicked});
    }
    if (engine::Button* b = hardCurrencyButton.Get()) {
        b->OnClick().AddListener({this, &MainUi::OnHardCurrencyClicked});
    }
    if (engine::Button* b = subscriptionButton.Get()) {
        b->OnClick().AddListener({this, &MainUi::OnSubscriptionClicked});
    }
    if (currencyService) {
        currencyService->OnTokenAdded().Add(this, &MainUi::OnTokenAdded);
    }
    // 9. The tutorial hints, once per HUD object.
    if (!hintsController) {
        hintsController = std::make_unique<Tutorial::WeaponTutorialHintsController>(templates, rectangle());
    }
    // 10, 11. The favourites bar and its model.
    if (barRoot != nullptr) {
        favoriteWeaponsPanel =
            std::make_unique<FavoriteWeaponsPanel>(barRoot, templates, favoriteWeaponsModel);
        favoriteWeaponsPanel->Create();
    }
    if (favoriteWeaponsModel) {
        // The returned handle is kept because Disconnect needs it to detach; the callback captures
        // this and must not stay attached after the HUD is gone.
        favoriteWeaponMessage =
            favoriteWeaponsModel
                ->Attach<Game::BusinessLogic::Models::FavoriteWeaponsCategories::FavoriteWeaponsMessage>(
                    [this](const auto&) { OnFavoriteItemsChanged(); });
    }
    // 12, 13. The weapon icon.
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->OnWeaponSwitched().Add(this, &MainUi::OnWeaponSwitched);
    }
    // Shows the current weapon without the bounce, which is kept for real switches.
    UpdateActiveWeaponIcon(false);
}

// Takes the listeners off before destroying the child views, so no event arrives halfway through.
// The services are looked up again here, and one that is already gone is skipped.
void MainUi::Disconnect() {
    if (!connected) {
        return;
    }
    // Cleared first, so a nested call made during the teardown returns at once.
    connected = false;
    GEvent::Detach(CommonEvents::openBank, {this, &MainUi::UpdateCurrency});
    GEvent::Detach(CommonEvents::subscriptionBought, {this, &MainUi::OnSubscriptionBought});
    GEvent::Detach(CommonEvents::noAdsBought, {this, &MainUi::OnNoAdsBought});
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->OnWeaponSwitched().Remove(this, &MainUi::OnWeaponSwitched);
    }
    KillBounce();
    if (engine::Button* b = menuButton.Get()) {
        b->OnClick().RemoveListener({this, &MainUi::OnMenuClicked});
    }
    if (engine::Button* b = softCurrencyButton.Get()) {
        b->OnClick().RemoveListener({this, &MainUi::OnSoftCurrencyClicked});
    }
    if (engine::Button* b = hardCurrencyButton.Get()) {
        b->OnClick().RemoveListener({this, &MainUi::OnHardCurrencyClicked});
    }
    if (engine::Button* b = subscriptionButton.Get()) {
        b->OnClick().RemoveListener({this, &MainUi::OnSubscriptionClicked});
    }
    if (currencyService) {
        currencyService->OnTokenAdded().Remove(this, &MainUi::OnTokenAdded);
    }
    if (favoriteWeaponsModel && favoriteWeaponMessage) {
        favoriteWeaponsModel->Detach(favoriteWeaponMessage);
    }
    favoriteWeaponMessage.reset();
    // Drop has to come before the reset, because the panel removes its touch and click listeners
    // there and not in its destructor.
    if (favoriteWeaponsPanel) {
        favoriteWeaponsPanel->Drop();
        favoriteWeaponsPanel.reset();
    }
    if (trashBinView) {
        trashBinView->Drop();
        trashBinView.reset();
    }
    for (auto* counter : {&softCoinCounter, &hardCoinCounter}) {
        if (*counter) {
            (*counter)->Drop();
            counter->reset();
        }
    }
}

// The HUD stops reacting at once, while the screen itself closes after HideDelay. A second Hide
// during the wait is ignored, so the dropItem and outSide of the first call are the ones used.
void MainUi::Hide(bool dropItem, bool outSide) {
    Disconnect();
    if (hideTimer) {
        return;
    }
    hideTimer = Basement::ZuvekFramework::AppEngine::Timer::Create(
        HideDelay, engine::Delegate<void()>([this, dropItem, outSide] {
            // Emptied before the base Hide, so that a Drop or Create reached from there does not
            // find a timer that has already fired.
            hideTimer.reset();
            EffectGuiBehaviour::Hide(dropItem, outSide);
        }),
        this, true);
}

// A Drop during the hide delay cancels the timer, so the delayed base Hide does not run on a
// dropped screen. The base Drop comes last, after the parts that use its elements are released.
void MainUi::Drop() {
    Disconnect();
    if (hintsController) {
        hintsController->Drop();
        hintsController.reset();
    }
    if (hideTimer) {
        hideTimer->Drop();
        hideTimer.reset();
    }
    EffectGuiBehaviour::Drop();
}

void MainUi::UpdateCurrency(const std::any&) {
    if (currencyService) {
        if (softCoinCounter) {
            softCoinCounter->Animate(currencyService->SmallTokenAmount());
        }
        if (hardCoinCounter) {
            hardCoinCounter->Animate(currencyService->BigTokenAmount());
        }
    }
    // The pins are refreshed even when there is no currency service, since they do not depend on
    // the counters.
    BankNotificationPin().ShowPins(softNotificationObject.Get(), hardNotificationObject.Get());
}

// Only the counter of the given resource type moves; other types, or a counter missing from the
// layout, are ignored. The pins are not refreshed here.
void MainUi::OnTokenAdded(SimpleResourceType resourceType, float amount) {
    if (resourceType == SimpleResourceType::Soft && softCoinCounter) {
        softCoinCounter->Animate(amount);
    } else if (resourceType == SimpleResourceType::Hard && hardCoinCounter) {
        hardCoinCounter->Animate(amount);
    }
}

// The sequence is moved to a local before Kill. Should Kill run the completion callback, that
// callback resets a member that is already empty, while the local keeps the sequence alive until
// the call returns.
void MainUi::KillBounce() {
    if (weaponIconBounceFuture) {
        auto bounce = std::move(weaponIconBounceFuture);
        weaponIconBounceFuture.reset();
        bounce->Kill();
    }
}

// Takes the sprite from the active weapon's UI config, and if any link of that chain is missing,
// from the shared sprite dictionary under FingerSpriteName. When that fails too, the icon is given
// a null sprite.
void MainUi::UpdateActiveWeaponIcon(bool animated) {
    engine::Image* icon = weaponIcon.Get();
    if (icon == nullptr) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    const auto switcher = GameServicesHub::WeaponSwitcher();
    const auto* weapon = switcher ? switcher->ActiveWeapon() : nullptr;
    if (weapon != nullptr && weapon->Config() && weapon->Config()->UiConfig()) {
        sprite = weapon->Config()->UiConfig()->ContentSprite().Get();
    } else {
        const auto configs = GameServicesHub::ConfigsService();
        const auto sprites = configs ? configs->SpriteConfig() : nullptr;
        const auto* found = sprites ? sprites->Sprites.Dictionary().Find(FingerSpriteName) : nullptr;
        if (found != nullptr) {
            sprite = found->Get();
        }
    }
    icon->SetSprite(sprite);
    if (!animated) {
        return;
    }
    // A quick second switch ends the running bounce first. The scale targets are absolute, so the
    // new bounce still finishes at 1 wherever the old one stopped.
    KillBounce();
    engine::Transform& transform = icon->GetTransform();
    // Shrinks to 0.7 in 0.15 s, then springs back to 1 in 0.3 s, 0.45 s in all; z stays at 1.
    weaponIconBounceFuture = engine::Tweens::Sequence();
    weaponIconBounceFuture->SetId(this);
    weaponIconBounceFuture->Append(engine::Tweens::Scale(&transform, engine::Vector3(0.7f, 0.7f, 1.0f), 0.15f)
                                       ->SetEase(engine::Ease::Linear));
    weaponIconBounceFuture->Append(engine::Tweens::Scale(&transform, engine::Vector3(1.0f, 1.0f, 1.0f), 0.3f)
                                       ->SetEase(engine::Ease::OutElastic));
    // Releases the finished sequence, so KillBounce has nothing to do until the next switch. The
    // callback captures this, which is why Disconnect kills a running bounce.
    weaponIconBounceFuture->OnComplete([this] { weaponIconBounceFuture.reset(); });
}

void MainUi::RefreshUiItemsByBannerOffset() {
    engine::RectTransform* bar = favoriteWeaponsPanelRectTransform.Get();
    if (bar == nullptr) {
        return;
    }
    // The purchase state is read anew on each call, so the purchase handlers need only call this
    // method. Only y changes; x keeps its layout value.
    const float y = BannersMayShow() ? FavoriteWeaponsPanelBannerOffsetY : 0.0f;
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, y});
}

// The bar's position depends on what the subscription service reports, not on the event, so the
// service must already be active when the event is raised for the bar to move down.
void MainUi::OnSubscriptionBought(const std::any&) {
    if (engine::Button* subscription = subscriptionButton.Get()) {
        subscription->GetGameObject().SetActive(false);
    }
    RefreshUiItemsByBannerOffset();
}

void MainUi::OnNoAdsBought(const std::any&) {
    RefreshUiItemsByBannerOffset();
}

void MainUi::OnFavoriteItemsChanged() {
    // The panel is null when the layout has no bar root and after Disconnect.
    if (favoriteWeaponsPanel) {
        favoriteWeaponsPanel->OnFavoriteItemsChanged();
    }
}

void MainUi::OnWeaponSwitched() {
    UpdateActiveWeaponIcon(true);
}

// Shared by the menu button and both currency buttons, which differ only in the tab they pass. The
// click sound comes first, so it is heard even when the menu cannot open.
void MainUi::OpenMenu(const char* tabType) {
    Popups::UiPopupServices::PlaySound(ButtonClickSound);
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) {
        engine::Log::Warning("[MainUi] no screen manager: the menu does not open");
        return;
    }
    std::shared_ptr<EffectGuiBehaviour> menu;
    // Get may throw; the error is logged here and the HUD stays on screen instead of the exception
    // leaving the click handler.
    try {
        menu = screens->Get(WindowType::Menu);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MainUi] the menu did not open: ") + error.what());
        return;
    }
    if (!menu) {
        return;
    }
    // The tab is set before the screen is shown. A menu that does not implement the interface
    // still opens, without a chosen tab.
    if (auto* tabs = dynamic_cast<IMenuStartingTab*>(menu.get())) {
        tabs->SetStartingTab(tabType);
    }
    screens->ShowScreen(menu, screens->GetTransitionScreen(WindowType::BearTransition), 0.0f);
}

void MainUi::OnMenuClicked() {
    OpenMenu(IMenuStartingTab::WeaponCategoriesTab);
}

void MainUi::OnSoftCurrencyClicked() {
    OpenMenu(BankNotificationPin::BankSoftCurrencyTab);
}

void MainUi::OnHardCurrencyClicked() {
    OpenMenu(BankNotificationPin::BankHardCurrencyTab);
}

void MainUi::OnSubscriptionClicked() {
    Popups::UiPopupServices::PlaySound(ButtonClickSound);
    const auto popups = Popups::UiPopupServices::PopupManager();
    if (!popups) {
        return;
    }
    // As with the menu, a failure to show the window is logged and does not leave the click
    // handler; a missing popup manager ends the click silently.
    try {
        popups->Show(WindowType::Subscription, WindowType::None, 0.0f);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MainUi] the subscription window did not open: ") + error.what());
    }
}

}  // namespace Ui::Screens::Main
