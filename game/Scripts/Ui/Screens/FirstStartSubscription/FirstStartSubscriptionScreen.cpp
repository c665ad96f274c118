/*
 * Runs the introduction as a queue of steps ending in the subscription offer. Create looks up the
 * parts, wires the buttons, queues three steps and starts the music; each Next tap takes one step
 * from the queue and plays it inside the ChangeState coroutine. Parts missing from the template
 * leave empty references, which are tested before use. The close button, a successful purchase and
 * a disallowed offer all meet in OnCloseButtonClicked, which asks the screen manager for the main
 * screen. Drop undoes the wiring, the coroutine, the store subscriptions and the lowered volume.
 */
#include "game/Scripts/Ui/Screens/FirstStartSubscription/FirstStartSubscriptionScreen.h"

#include <exception>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Futures/CanvasAlphaFuture.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Popups/Ko/KoAnimationSteps.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Screens::FirstStartSubscription {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Timer;
using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

namespace {

constexpr const char* Tag = "[FirstStartSubscriptionScreen] ";

void DefaultVolume(float decibels) {
    if (const auto sound = GameServicesHub::SoundManager()) {
        sound->SetSoundVolume(decibels);
    }
}

Common::Sound::MixerController* UiMixer() {
    const auto sound = GameServicesHub::SoundManager();
    return sound ? sound->UIMixerController() : nullptr;
}

// Wraps the lookup so that a missing element gives an empty reference: component starts as null
// and stays so unless the lookup sets it.
template <class T>
engine::Ref<T> Component(const UiManager::EffectGuiBehaviour& window, const char* key) {
    T* component = nullptr;
    window.TryGetElementComponent(key, component);
    return engine::Ref<T>(component);
}

}  // namespace

FirstStartSubscriptionScreen::FirstStartSubscriptionScreen(engine::GameObject* templateObject,
                                                           engine::RectTransform* parent, WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type),
      purchase(Popups::UiPopupServices::PurchaseItem),
      setVolume(DefaultVolume) {}

void FirstStartSubscriptionScreen::Create() {
    EffectGuiBehaviour::Create();
    // Store callbacks test this token before they touch the screen; Drop sets it to false.
    aliveToken = std::make_shared<bool>(true);
    // A configuration given through SetPurchasesConfig wins; the service is asked just when there
    // is none.
    if (!purchasesConfig) {
        const auto configs = GameServicesHub::ConfigsService();
        purchasesConfig = configs ? configs->PurchasesConfig() : nullptr;
    }
    // Has to run before the button references are replaced, or listeners from an earlier Create
    // would stay on the old buttons. On the first Create the references are empty and it does
    // nothing.
    Unwire();
    secondStateTimeline = Component<engine::PlayableDirector>(*this, "_SecondStateTimeline");
    thirdStateTimeline = Component<engine::PlayableDirector>(*this, "_ThirdStateTimeline");
    nextButton = Component<engine::Button>(*this, "_NextButton");
    stateNameText = Component<engine::Text>(*this, "_StateNameText");
    whiteBackground = Component<engine::Image>(*this, "_WhiteBackground");
    closeButton = Component<engine::Button>(*this, "_CloseButton");
    subscribeButton = Component<engine::Button>(*this, "_SubscribeButton");
    restorePurchasesButton = Component<engine::Button>(*this, "_RestorePurchaseButton");
    contentCanvasGroup = Component<engine::CanvasGroup>(*this, "_ContentRoot");
    buttonCanvasGroup = Component<engine::CanvasGroup>(*this, "_NextStateButtonRoot");
    engine::GameObject* stateWindow = nullptr;
    TryGetElement("_SubscriptionStateWindow", stateWindow);
    subscriptionStateWindowObject = engine::Ref<engine::GameObject>(stateWindow);

    if (closeButton) {
        closeListener = closeButton->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    if (subscribeButton) {
        subscribeListener = subscribeButton->OnClick().AddListener([this] { OnSubscribeButtonClicked(); });
    }
    if (nextButton) {
        nextListener = nextButton->OnClick().AddListener([this] { OnNextButtonClicked(); });
    }
    if (restorePurchasesButton) {
        // On Android the restore button is hidden; on other platforms it is shown. The listener is
        // added either way.
        restorePurchasesButton->GetGameObject().SetActive(engine::Application::Platform() !=
                                                          engine::RuntimePlatform::Android);
        restoreListener =
            restorePurchasesButton->OnClick().AddListener([this] { OnRestorePurchasesClicked(); });
    }
    // The label's own text serves as the format pattern for the price. It is saved before
    // FillCostAndBuyInfo overwrites the label, because that method runs again when the store
    // reports in and needs the pattern intact.
    if (auto cost = Component<engine::Text>(*this, "_CostText")) {
        cachedCostText = cost->GetText();
    }
    // The opening state has no entry, as it is what the screen shows at the start. Three Next taps
    // therefore empty the queue.
    stateQueue.clear();
    stateQueue.emplace_back([this] { OnSecondStateStarted(); });
    stateQueue.emplace_back([this] { OnThirdStateStarted(); });
    stateQueue.emplace_back([this] { OnSubscribeStateStarted(); });
    toggles.clear();
    engine::GameObject* group = nullptr;
    if (TryGetElement("_StateToggleGroup", group) && group != nullptr) {
        engine::Transform& parent = group->GetTransform();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            // A child without a toggle still gets an empty entry, so positions in the list match
            // the child order that toggleIndex counts.
            toggles.emplace_back(parent.GetChild(i)->GetGameObject().GetComponent<engine::Toggle>());
        }
    }
    FillCostAndBuyInfo();
    if (auto* mixer = UiMixer()) {
        mixer->PlayLoopSound2D(DanceMusic);
    }
    // Prices may arrive after the screen is up, so both store events lead to the same refill of
    // the cost and terms. The flag tells Unsubscribe that there is something to remove.
    if (const auto purchases = GameServicesHub::PurchasesService()) {
        purchases->OnPurchasesPreInitialized() +=
            engine::Delegate<void()>(this, &FirstStartSubscriptionScreen::OnPurchasesPreInitialized);
        purchases->OnPurchasesInitialized() +=
            engine::Delegate<void()>(this, &FirstStartSubscriptionScreen::OnPurchasesPreInitialized);
        subscribedToPurchases = true;
    }
}

// An empty result means there is no configuration to name the item; the terms and the subscribe
// button then do nothing with the store.
std::string FirstStartSubscriptionScreen::WeeklyId() const {
    return purchasesConfig ? purchasesConfig->WeeklySubscriptionPurchaseId() : std::string();
}

void FirstStartSubscriptionScreen::FillCostAndBuyInfo() {
    const std::string id = WeeklyId();
    if (auto cost = Component<engine::Text>(*this, "_CostText")) {
        cost->SetText(
            engine::Format(cachedCostText, Popups::OfferPopups::OfferStore::Current().GetPrice(id)));
    }
    auto info = Component<engine::Text>(*this, "_BuyInfo");
    // The terms name the store's price: without the purchases service they stay as they are.
    if (!info || id.empty() || !GameServicesHub::PurchasesService()) {
        return;
    }
    // A failure while building the terms is logged and leaves the label as it was, so it does not
    // break Create or the store event that led here.
    try {
        info->SetText(purchasesConfig->GetBuyInfo(id));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string(Tag) + "no buy info for " + id + ": " + error.what());
    }
}

void FirstStartSubscriptionScreen::OnPurchasesPreInitialized() {
    if (aliveToken && *aliveToken) {
        FillCostAndBuyInfo();
    }
}

// Starts the next step, or does nothing once the queue is empty. toggleIndex begins at 0, so the
// first tap switches on the second toggle. With three toggles, the third tap makes the index 3,
// which is out of range, and the toggles stay as they are while the step still runs.
void FirstStartSubscriptionScreen::OnNextButtonClicked() {
    if (stateQueue.empty()) {
        return;
    }
    ++toggleIndex;
    if (toggleIndex < static_cast<int>(toggles.size())) {
        if (const auto& toggle = toggles[static_cast<std::size_t>(toggleIndex)]) {
            toggle->SetIsOn(true);
        }
    }
    // The step is stored before the coroutine starts, because ChangeState reads currentState only
    // after the white fade-in. Cancelling the earlier run keeps two sequences from driving the
    // same fades.
    currentState = std::move(stateQueue.front());
    stateQueue.pop_front();
    CancelFuture();
    future = FutureUtils::Coroutine([this] { return ChangeState(); })->Run();
}

// Plays one step: white in, swap the content, white out, content in, pause, button in. With all
// parts present the timed stages add up to 0.3 + 0.3 + 0.3 + 0.3 + 0.7 = 1.9 seconds.
FirstStartSubscriptionScreen::Steps FirstStartSubscriptionScreen::ChangeState() {
    using Popups::Ko::KoAnimationSteps;
    // Blocks taps on the Next button while the flash plays.
    if (buttonCanvasGroup) {
        buttonCanvasGroup->SetBlocksRaycasts(false);
    }
    if (whiteBackground) {
        co_yield KoAnimationSteps::FadeImage(whiteBackground, 0.0f, 1.0f, ChangingStateTime)->Run();
    }
    // Content and button are made transparent while the white image covers them, so the change
    // made by the step is not seen.
    if (contentCanvasGroup) {
        contentCanvasGroup->SetAlpha(0.0f);
    }
    if (buttonCanvasGroup) {
        buttonCanvasGroup->SetAlpha(0.0f);
    }
    if (currentState) {
        // The local copy keeps the function alive while it runs, even if currentState is given
        // another value meanwhile.
        const auto step = currentState;
        step();
    }
    if (whiteBackground) {
        co_yield KoAnimationSteps::FadeImage(whiteBackground, 1.0f, 0.0f, ChangingStateTime)->Run();
    }
    if (contentCanvasGroup) {
        co_yield std::make_shared<::Futures::CanvasAlphaFuture>(contentCanvasGroup, 0.0f, 1.0f,
                                                                ChangingStateTime)
            ->Run();
    }
    // Taps count again from here, ahead of the pause and the button's fade-in. A quick tap can
    // thus start the next step, and OnNextButtonClicked then cancels the rest of this sequence.
    if (buttonCanvasGroup) {
        buttonCanvasGroup->SetBlocksRaycasts(true);
    }
    co_yield FutureUtils::Wait(ChangingStateTime)->Run();
    if (buttonCanvasGroup) {
        co_yield std::make_shared<::Futures::CanvasAlphaFuture>(buttonCanvasGroup, 0.0f, 1.0f, ShowButtonTime)
            ->Run();
    }
}

// Remembers whether the sounds are lowered, so that Hide and Drop know if they must restore them:
// -10 sets the flag and 0 clears it. The flag changes even when no setter is present.
void FirstStartSubscriptionScreen::SetVolume(float decibels) {
    volumeLowered = decibels < 0.0f;
    if (setVolume) {
        setVolume(decibels);
    }
}

void FirstStartSubscriptionScreen::OnSecondStateStarted() {
    SetVolume(LoweredVolume);
    if (stateNameText) {
        stateNameText->SetText(SecondStateName);
    }
    if (secondStateTimeline) {
        secondStateTimeline->SetExtrapolationMode(engine::DirectorWrapMode::Loop);
        secondStateTimeline->Play();
    }
}

void FirstStartSubscriptionScreen::OnThirdStateStarted() {
    if (stateNameText) {
        stateNameText->SetText(ThirdStateName);
    }
    // The second timeline loops, so it would run on beside the third if it were not stopped here.
    if (secondStateTimeline) {
        secondStateTimeline->Stop();
    }
    if (thirdStateTimeline) {
        thirdStateTimeline->SetExtrapolationMode(engine::DirectorWrapMode::Loop);
        thirdStateTimeline->Play();
    }
}

void FirstStartSubscriptionScreen::OnSubscribeStateStarted() {
    // Comes before the availability check, so the volume is back at 0 dB whether the offer is
    // shown or the screen closes.
    SetVolume(0.0f);
    const auto abTestData = GameServicesHub::AbTestDataService();
    const auto* record = abTestData ? abTestData->inGameAbTestData.get() : nullptr;
    // A missing record counts the same as one that does not allow the offer.
    if (record == nullptr || !record->isFirstLaunchSubscriptionAvailable) {
        OnCloseButtonClicked();
        return;
    }
    if (thirdStateTimeline) {
        thirdStateTimeline->Stop();
    }
    if (subscriptionStateWindowObject) {
        subscriptionStateWindowObject->SetActive(true);
    }
}

void FirstStartSubscriptionScreen::OnSubscribeButtonClicked() {
    Popups::UiPopupServices::PlaySound(ButtonClickSound);
    const std::string id = WeeklyId();
    if (id.empty()) {
        engine::Log::Warning(std::string(Tag) + "no weekly store item");
        return;
    }
    // The answer may come after the screen is gone. The callback holds just a weak pointer and
    // tests it before using this: the lock fails once the token is destroyed, and the value is
    // false after Drop. A failed purchase leaves the screen open.
    const std::weak_ptr<bool> alive = aliveToken;
    purchase(id, engine::Delegate<void(bool)>([this, alive](bool success) {
                 const auto token = alive.lock();
                 if (success && token && *token) {
                     OnSuccess();
                 }
             }),
             Placement);
}

void FirstStartSubscriptionScreen::OnSuccess() {
    OnCloseButtonClicked();
}

void FirstStartSubscriptionScreen::OnRestorePurchasesClicked() {
    if (const auto purchases = GameServicesHub::PurchasesService()) {
        purchases->RestorePurchases();
    }
}

void FirstStartSubscriptionScreen::OnCloseButtonClicked() {
    // Once: a second close (a tap beside a purchase answer) would ask the same switch again.
    if (closing) {
        return;
    }
    closing = true;
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) {
        engine::Log::Warning(std::string(Tag) + "no screen manager: the introduction stays");
        // Clearing the flag lets a later tap try again once a screen manager exists.
        closing = false;
        return;
    }
    screens->ShowWithTransition(WindowType::MainUi, screens->GetTransitionScreen(WindowType::WhiteTransition),
                                0.0f);
}

void FirstStartSubscriptionScreen::Hide(bool dropItem, bool outSide) {
    // A close during the lowered steps must not leave the game's sounds at -10 dB.
    if (volumeLowered) {
        SetVolume(0.0f);
    }
    // The first Hide decides: while its timer is held, later calls return and their arguments are
    // ignored. The base class hides the window in the timer's action, after HideDelay.
    if (hideTimer) {
        return;
    }
    hideTimer = Timer::Create(HideDelay, Timer::Action([this, dropItem, outSide] {
                                  if (auto* mixer = UiMixer()) {
                                      mixer->StopSound(DanceMusic);
                                  }
                                  EffectGuiBehaviour::Hide(dropItem, outSide);
                              }),
                              this, true);
}

// The token is cleared first, so a late store answer is ignored while the rest is taken down. The
// volume is checked here too, since a drop need not follow a Hide.
void FirstStartSubscriptionScreen::Drop() {
    if (dropped) {
        return;
    }
    dropped = true;
    if (aliveToken) {
        *aliveToken = false;
    }
    Unwire();
    CancelFuture();
    Unsubscribe();
    if (volumeLowered) {
        SetVolume(0.0f);
    }
    EffectGuiBehaviour::Drop();
}

void FirstStartSubscriptionScreen::CancelFuture() {
    if (future) {
        // The member is emptied before Cancel, so code that Cancel sets off finds no running
        // future and cannot cancel it twice.
        const auto stopping = future;
        future.reset();
        stopping->Cancel();
    }
}

void FirstStartSubscriptionScreen::Unsubscribe() {
    if (!subscribedToPurchases) {
        return;
    }
    // Cleared even if the service is no longer there. The delegates removed below must name the
    // same object and method as those added in Create, or they would not match.
    subscribedToPurchases = false;
    if (const auto purchases = GameServicesHub::PurchasesService()) {
        purchases->OnPurchasesPreInitialized() -=
            engine::Delegate<void()>(this, &FirstStartSubscriptionScreen::OnPurchasesPreInitialized);
        purchases->OnPurchasesInitialized() -=
            engine::Delegate<void()>(this, &FirstStartSubscriptionScreen::OnPurchasesPreInitialized);
    }
}

// The listeners capture this, so they must not outlive the screen. Used by Create before rewiring
// and by Drop.
void FirstStartSubscriptionScreen::Unwire() {
    if (closeButton) {
        closeButton->OnClick().RemoveListener(closeListener);
    }
    if (subscribeButton) {
        subscribeButton->OnClick().RemoveListener(subscribeListener);
    }
    if (restorePurchasesButton) {
        restorePurchasesButton->OnClick().RemoveListener(restoreListener);
    }
    if (nextButton) {
        nextButton->OnClick().RemoveListener(nextListener);
    }
}

}  // namespace Ui::Screens::FirstStartSubscription
