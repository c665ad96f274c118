#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Main/IMenuStartingTab.h"
#include "game/Scripts/Ui/Screens/Menu/ITab.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"

namespace engine {
class Animator;
}

namespace Ui::Screens::Menu {

// The shop menu (screen Menu): one tab at a time in a horizontal scroll view (the weapon categories,
// the weapons of one category, the two banks, the daily gifts) under a header with the tab's title,
// the coin and gem counters with their bank dots, the close/back button and the no-ads, socials and
// settings buttons. Tabs are built each time they are entered; a stack keeps the tab classes to go
// back to. The screen object is kept between showings: the stack, the current tab (dropped) and the
// starting tab survive, so a reopening may restore the tab left last time.
class MenuScreen final : public UiManager::EffectGuiBehaviour, public Main::IMenuStartingTab {
public:
    enum class SoundAction { Once, Loop, Stop };

    static constexpr float FadeDelay = 0.4f;
    static constexpr float SwitchTabsDelay = 0.2f;
    static constexpr float SettingsRotationDelay = 2.0f;
    static constexpr float SettingsRotationDuration = 0.5f;

    static constexpr const char* WeaponsTabName = "WeaponsTab";
    static constexpr const char* WeaponCategoriesTabName = "WeaponCategoriesTab";
    static constexpr const char* BankSoftCurrencyTabName = "BankSoftCurrencyTab";
    static constexpr const char* BankHardCurrencyTabName = "BankHardCurrencyTab";
    static constexpr const char* DailyRewardTabName = "DailyRewardTab";

    static constexpr const char* CloseButtonSprite = "button_back_red";
    static constexpr const char* CloseButtonIconSprite = "button_close_icon";
    static constexpr const char* BackButtonSprite = "button_back_green";
    static constexpr const char* BackButtonIconSprite = "button_backward_icon";
    static constexpr const char* NoAdsBounceAnimation = "NoAdsBounceAnimation";
    static constexpr const char* SocialsBounceAnimation = "SocialsBounceAnimation";

    static constexpr const char* OpeningSound = "UI/notepad_opening";
    static constexpr const char* LoopSound = "UI/QVNotepad_loop";
    static constexpr const char* ClosingSound = "UI/notepad_closing";
    static constexpr const char* ButtonClickSound = "UI/button_click";

    static constexpr const char* TitleKey = "_Title";
    static constexpr const char* TemplatesDataComponentKey = "_TemplatesDataComponent";
    static constexpr const char* CloseButtonKey = "_CloseButton";
    static constexpr const char* CloseButtonIconImageKey = "_CloseButtonIconImage";
    static constexpr const char* SoftCurrencyButtonKey = "_SoftCurrencyButton";
    static constexpr const char* HardCurrencyButtonKey = "_HardCurrencyButton";
    static constexpr const char* NoAdsButtonKey = "_NoAdsButton";
    static constexpr const char* SocialsButtonKey = "_SocialsButton";
    static constexpr const char* SettingsButtonKey = "_SettingsButton";
    static constexpr const char* SoftCoinCounterKey = "_SoftCoinCounter";
    static constexpr const char* HardCoinCounterKey = "_HardCoinCounter";
    static constexpr const char* SoftNotificationImageKey = "_SoftNotificationImage";
    static constexpr const char* HardNotificationImageKey = "_HardNotificationImage";
    static constexpr const char* ScrollViewTabsKey = "_ScrollViewTabs";
    static constexpr const char* WeaponCategoriesContentKey = "_WeaponCategoriesContent";
    static constexpr const char* WeaponCardsContentKey = "_WeaponCardsContent";
    static constexpr const char* BankSoftCurrencyContentKey = "_BankSoftCurrencyContent";
    static constexpr const char* BankHardCurrencyContentKey = "_BankHardCurrencyContent";
    static constexpr const char* DailyRewardContentKey = "_DailyRewardContent";

    MenuScreen(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~MenuScreen() override;

    // Setup: the tab type to open (a short or full tab type name).
    void SetStartingTab(const std::string& tabType) override;
    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    // Forward navigation (the categories tab's click action): a switch to another class of tab
    // pushes the old tab's class and shows the back button.
    void SwitchToNewTab(const std::string& type);
    // Builds the tab of the type and starts the switch; false (nothing changed) while a switch runs,
    // for a tab equal to the current one, or for an unknown type.
    bool TrySwitchTab(const std::string& type);
    void SwitchToBackTab();
    void OnWeaponBuyTried(const std::string& weaponId, const std::string& weaponCategoryId, bool isBought);
    void OnWeaponChosen(const std::string& weaponId, const std::string& weaponCategoryId);
    // The daily-gift tab's claim: the close and both bank buttons are locked, and after the delay
    // (unscaled) the menu goes back.
    void OnDailyRewardButtonClickAction(float delayBeforeSwitchToBackTab);
    void UpdateCurrency(const std::any& obj);

    void OnCloseButtonClicked();
    void OnSoftCurrencyClicked();
    void OnHardCurrencyClicked();
    void OnNoAdsClicked();
    void OnSettingsClicked();
    void OnSocialsClicked();

    // The tab shown (nullptr before the first opening), as a window and as a tab.
    const std::shared_ptr<UiManager::EffectGuiBehaviour>& CurrentTabWindow() const { return currentTab; }
    ITab* CurrentTab() const;
    const std::vector<std::string>& previousTabs() const { return _previousTabs; }
    const std::string& startingTab() const { return _startingTab; }
    bool IsSwitching() const;
    bool NeedToShowNoAdsButton() const { return needToShowNoAdsButton; }
    Components::CoinCounter* SoftCoinCounter() const { return softCoinCounter.get(); }
    Components::CoinCounter* HardCoinCounter() const { return hardCoinCounter.get(); }

    // The short form of a tab type name ("Ui.Screens.Menu.Tabs.WeaponsTab" -> "WeaponsTab").
    static std::string ShortTypeName(const std::string& type);

private:
    std::shared_ptr<UiManager::EffectGuiBehaviour> BuildTab(const std::string& type);
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator SwitchTabsAnimated(
        std::shared_ptr<UiManager::EffectGuiBehaviour> oldTab,
        std::shared_ptr<UiManager::EffectGuiBehaviour> newTab);
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator SettingsRotation();
    void FadeIn();
    void FadeOut(bool dropItem, bool outSide);
    void AnimateButtons();
    void SetCloseButton();
    void SetBackButton();
    static void StartAtTheBeginning(const UiManager::EffectGuiBehaviour& tab);
    void SetCloseSprites(const char* button, const char* icon);
    void SetTitle(const std::string& text);
    void SetButtonsInteractable(bool interactable);
    void OnCurrencyUpdated(Game::BusinessLogic::Models::SimpleResourceType type, float amount);
    void OnNoAdsBought(const std::any& obj);
    void OnSubscriptionBought(const std::any& obj);
    void ShowMainUi();
    void Unwire();
    void CancelFutures();
    void DropSwitchingTab();
    static void Sound(const std::string& id, SoundAction action);

    std::vector<std::string> _previousTabs;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    engine::Ref<engine::Button> menuCloseButton;
    engine::Ref<engine::Button> softCurrencyButton;
    engine::Ref<engine::Button> hardCurrencyButton;
    engine::Ref<engine::Button> noAdsButton;
    engine::Ref<engine::Button> socialsButton;
    engine::Ref<engine::Button> settingsButton;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::BoundEvent<>::Listener>> listeners;
    engine::Ref<engine::Image> menuCloseImage;
    engine::Ref<engine::Image> menuCloseIconImage;
    std::shared_ptr<UiManager::EffectGuiBehaviour> currentTab;
    // The tab sliding out during a switch, until it is dropped.
    std::shared_ptr<UiManager::EffectGuiBehaviour> switchingOldTab;
    engine::Ref<engine::Text> title;
    std::unique_ptr<Components::CoinCounter> softCoinCounter;
    std::unique_ptr<Components::CoinCounter> hardCoinCounter;
    std::shared_ptr<Game::GameServices::CurrencyServices::ICurrencyService> currencyService;
    Basement::ZuvekFramework::Futures::IFuturePtr switchTabsFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr fadeFuture;
    engine::Ref<engine::ScrollRect> scrollView;
    std::string _startingTab = WeaponCategoriesTabName;
    std::shared_ptr<UiNotificationPins::BankNotificationPin> bankNotificationPin;
    engine::Ref<engine::GameObject> softNotificationObject;
    engine::Ref<engine::GameObject> hardNotificationObject;
    engine::Ref<engine::Animator> noAdsAnimation;
    engine::Ref<engine::Animator> socialsAnimation;
    Basement::ZuvekFramework::Futures::IFuturePtr settingsRotatingFuture;
    bool needToShowNoAdsButton = false;
    bool wired = false;
    // Expires with each Hide: a tab drop or a delayed call after it finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Screens::Menu
