#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/async/Sequence.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponsPanel.h"
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintsController.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"

namespace Ui::Screens::Main {

// The in-game HUD (screen MainUi) over the arena: coin and gem counters with their bank buttons and
// pins, the menu and subscription buttons, the icon of the active weapon, the favourites bar, the
// trash bin and the weapon tutorial hint.
// Built once and kept: every Create wires its child views anew, every Hide releases them at once
// and closes the screen 0.3 s later.
class MainUi final : public UiManager::EffectGuiBehaviour {
public:
    static constexpr float FavoriteWeaponsPanelBannerOffsetY = 75.0f;
    static constexpr float HideDelay = 0.3f;
    static constexpr const char* FingerSpriteName = "musket_rifle";
    static constexpr const char* ButtonClickSound = "UI/button_click";

    static constexpr const char* TrashBinKey = "_TrashBin";
    static constexpr const char* SoftCoinCounterKey = "_SoftCoinCounter";
    static constexpr const char* HardCoinCounterKey = "_HardCoinCounter";
    static constexpr const char* MenuButtonKey = "_MenuButton";
    static constexpr const char* SoftCurrencyButtonKey = "_SoftCurrencyButton";
    static constexpr const char* HardCurrencyButtonKey = "_HardCurrencyButton";
    static constexpr const char* SoftNotificationImageKey = "_SoftNotificationImage";
    static constexpr const char* HardNotificationImageKey = "_HardNotificationImage";
    static constexpr const char* SubscriptionButtonKey = "_SubscriptionButton";
    static constexpr const char* WeaponIconKey = "_WeaponIcon";
    static constexpr const char* TemplatesDataComponentKey = "_TemplatesDataComponent";
    static constexpr const char* FavoriteWeaponsPanelKey = "_FavoriteWeaponsPanel";

    MainUi(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~MainUi() override;

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    // Rolls both counters to the amounts and sets the pins (handler of CommonEvents.openBank).
    void UpdateCurrency(const std::any& obj);
    void OnTokenAdded(Game::BusinessLogic::Models::SimpleResourceType resourceType, float amount);
    void UpdateActiveWeaponIcon(bool animated);
    // The favourites bar at y = 75 while banners may show (no-ads not bought, no subscription), else 0.
    void RefreshUiItemsByBannerOffset();
    void OnSubscriptionBought(const std::any& obj);
    void OnNoAdsBought(const std::any& obj);
    void OnWeaponSwitched();

    Components::CoinCounter* SoftCoinCounter() const { return softCoinCounter.get(); }
    Components::CoinCounter* HardCoinCounter() const { return hardCoinCounter.get(); }
    FavoriteWeaponsPanel* Favorites() const { return favoriteWeaponsPanel.get(); }
    TrashBinView* TrashBin() const { return trashBinView.get(); }
    // Made at the first Create and kept as long as the HUD.
    Tutorial::WeaponTutorialHintsController* HintsController() const { return hintsController.get(); }
    bool IsConnected() const { return connected; }
    // Banners may show: no-ads not bought and no active subscription.
    static bool BannersMayShow();

private:
    void OnFavoriteItemsChanged();
    void OpenMenu(const char* tabType);
    void OnMenuClicked();
    void OnSoftCurrencyClicked();
    void OnHardCurrencyClicked();
    void OnSubscriptionClicked();
    void Disconnect();
    void KillBounce();

    std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> favoriteWeaponsModel;
    std::shared_ptr<Game::GameServices::CurrencyServices::ICurrencyService> currencyService;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> softCurrencyButton;
    engine::Ref<engine::Button> hardCurrencyButton;
    engine::Ref<engine::Button> subscriptionButton;
    engine::Ref<engine::GameObject> softNotificationObject;
    engine::Ref<engine::GameObject> hardNotificationObject;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::RectTransform> favoriteWeaponsPanelRectTransform;
    std::unique_ptr<UiNotificationPins::BankNotificationPin> bankNotificationPin;
    std::unique_ptr<Components::CoinCounter> softCoinCounter;
    std::unique_ptr<Components::CoinCounter> hardCoinCounter;
    std::unique_ptr<FavoriteWeaponsPanel> favoriteWeaponsPanel;
    std::unique_ptr<TrashBinView> trashBinView;
    std::unique_ptr<Tutorial::WeaponTutorialHintsController> hintsController;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<
        Game::BusinessLogic::Models::FavoriteWeaponsCategories::FavoriteWeaponsMessage>>
        favoriteWeaponMessage;
    std::shared_ptr<engine::Sequence> weaponIconBounceFuture;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> hideTimer;
    bool connected = false;
};

}  // namespace Ui::Screens::Main
