#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens::FirstStartSubscription {

// The first launch's introduction: "RELAX!", "HILARIOUS!" (sounds lowered to -10 dB, the second
// timeline looping), "BOOM!" (the third timeline), then the weekly subscription offer at 0 dB (or
// closing when the A/B record does not allow it). Next advances one step through a white flash;
// closing shows the HUD with the white transition and stops the dance music 0.3 s later.
class FirstStartSubscriptionScreen : public UiManager::EffectGuiBehaviour {
public:
    using PurchaseRequest =
        std::function<void(const std::string&, engine::Delegate<void(bool)>, const std::string&)>;
    using VolumeSetter = std::function<void(float)>;

    static inline const char* FirstStateName = "RELAX!";
    static inline const char* SecondStateName = "HILARIOUS!";
    static inline const char* ThirdStateName = "BOOM!";
    static constexpr float ChangingStateTime = 0.3f;
    static constexpr float ShowButtonTime = 0.7f;
    static constexpr float HideDelay = 0.3f;
    static constexpr float LoweredVolume = -10.0f;
    static inline const char* Placement = "application_first_launch";
    static inline const char* DanceMusic = "UI/Subscription/dance/dance_music";
    static inline const char* ButtonClickSound = "UI/button_click";

    FirstStartSubscriptionScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                                 UiManager::WindowType type);

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    void OnCloseButtonClicked();
    void OnSubscribeButtonClicked();
    void OnRestorePurchasesClicked();
    void OnSuccess();
    void OnNextButtonClicked();
    void OnPurchasesPreInitialized();
    void OnSecondStateStarted();
    void OnThirdStateStarted();
    void OnSubscribeStateStarted();

    int ToggleIndex() const { return toggleIndex; }
    std::size_t StepsLeft() const { return stateQueue.size(); }
    bool IsChangingState() const { return future && !future->isDone() && !future->isCancelled(); }

    // Seams, set before Show: the purchase (default: the purchases service), the effects and interface
    // volume in dB (default: the sound manager) and the record (default: the configs service's).
    void SetPurchaseRequest(PurchaseRequest request) { purchase = std::move(request); }
    void SetVolumeSetter(VolumeSetter setter) { setVolume = std::move(setter); }
    void SetPurchasesConfig(std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> config) {
        purchasesConfig = std::move(config);
    }

private:
    using Steps = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
    using FuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    Steps ChangeState();
    void Unwire();
    void Unsubscribe();
    void FillCostAndBuyInfo();
    std::string WeeklyId() const;
    void SetVolume(float decibels);
    void CancelFuture();

    engine::Ref<engine::PlayableDirector> secondStateTimeline;
    engine::Ref<engine::PlayableDirector> thirdStateTimeline;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> stateNameText;
    engine::Ref<engine::Image> whiteBackground;
    std::deque<std::function<void()>> stateQueue;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    FuturePtr future;
    engine::Ref<engine::GameObject> subscriptionStateWindowObject;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> subscribeButton;
    engine::Ref<engine::Button> restorePurchasesButton;
    engine::BoundEvent<>::Listener closeListener;
    engine::BoundEvent<>::Listener subscribeListener;
    engine::BoundEvent<>::Listener restoreListener;
    engine::BoundEvent<>::Listener nextListener;
    std::function<void()> currentState;
    engine::Ref<engine::CanvasGroup> contentCanvasGroup;
    engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
    int toggleIndex = 0;
    std::string cachedCostText;
    std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> purchasesConfig;
    PurchaseRequest purchase;
    VolumeSetter setVolume;
    bool volumeLowered = false;
    bool closing = false;
    bool dropped = false;
    bool subscribedToPurchases = false;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> hideTimer;
    // Expires with the screen's drop, so a late purchase answer or store event finds it gone.
    std::shared_ptr<bool> aliveToken;
};

}  // namespace Ui::Screens::FirstStartSubscription
