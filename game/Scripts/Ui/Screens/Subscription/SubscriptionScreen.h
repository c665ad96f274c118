#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens::Subscription {

// The subscription sale: three plans (0 yearly, 1 weekly, 2 monthly; weekly chosen at start), their
// prices and the chosen plan's terms, subscribe, restore (not on Android) and close.
class SubscriptionScreen : public UiManager::EffectGuiBehaviour {
public:
    using PurchaseRequest =
        std::function<void(const std::string&, engine::Delegate<void(bool)>, const std::string&)>;

    static inline const char* Placement = "application_main_menu";
    static inline const char* ButtonClickSound = "UI/button_click";
    static constexpr int PlanCount = 3;

    SubscriptionScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type);

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;

    void OnCloseButtonClicked();
    void OnSubscribeButtonClicked();
    void OnRestorePurchasesClicked();
    void OnSuccess();
    void OnFrameClicked(int index);
    void SetBuyInfo();

    int SubscriptionType() const { return subscriptionType; }
    // The store item id of a plan index; empty for another index or without the purchases config.
    std::string PurchaseIdOf(int index) const;

    // Seams, set before Show: the purchase (default: the purchases service) and the record (default:
    // the configs service's).
    void SetPurchaseRequest(PurchaseRequest request) { purchase = std::move(request); }
    void SetPurchasesConfig(std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> config) {
        purchasesConfig = std::move(config);
    }

private:
    void Unwire();
    void FillPrice(const char* key, const std::string& purchaseId);

    std::array<engine::Ref<engine::Button>, PlanCount> buttonSubscriptionType;
    std::array<engine::BoundEvent<>::Listener, PlanCount> planListeners;
    std::array<engine::Ref<engine::GameObject>, PlanCount> frameSubscriptionType;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> subscribeButton;
    engine::Ref<engine::Button> restorePurchasesButton;
    engine::BoundEvent<>::Listener closeListener;
    engine::BoundEvent<>::Listener subscribeListener;
    engine::BoundEvent<>::Listener restoreListener;
    engine::Ref<engine::Text> buyInfoText;
    int subscriptionType = 1;
    std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> purchasesConfig;
    PurchaseRequest purchase;
    // Expires with the screen's hide, so a late purchase answer finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Screens::Subscription
