/*
 * Runs the launch as a chain of windows: LaunchMainUi picks the first one, ShowWindow attaches a
 * continuation that fires when that window turns Hidden, and the chain ends in OnFirstStartReady
 * or OnReady. Both endings set up the environment and then call Ready, which sets the initialized
 * flag and notifies the listeners. That flag also guards InitializeEnvironment, so the environment
 * has to come before Ready. Services are looked up at each step rather than cached, except the
 * purchases service, which is held while the view listens to it. Continuations hold an engine::Ref
 * and do nothing once the view is gone.
 */
#include "game/Scripts/Game/Scenes/GameSceneView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Purchases/PurchasesService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"

namespace Game::Scenes {

namespace {

using GameServices::GameServicesHub;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;
using OfferType = BusinessLogic::Models::OfferType;

constexpr const char* LogTag = "[GameSceneView]";

// Logs and nothing more: the caller decides whether to go on without the service or to return.
void Missing(const char* service, const char* step) {
    engine::Log::Warning(std::string(LogTag) + " " + step + ": " + service + " is not registered; skipped");
}

}  // namespace

// Only stores the handler. One added after Ready has run is not called, so a late caller has to
// look at Initialized itself.
void GameSceneView::AddOnSceneViewReady(ReadyHandler handler) {
    onSceneViewReady.push_back(std::move(handler));
}

void GameSceneView::RemoveOnSceneViewReady(const ReadyHandler& handler) {
    // Removes the first equal handler only, so one added twice needs two removals; an unknown
    // handler changes nothing.
    const auto it = std::find(onSceneViewReady.begin(), onSceneViewReady.end(), handler);
    if (it != onSceneViewReady.end()) {
        onSceneViewReady.erase(it);
    }
}

void GameSceneView::InitializeScene() {
    cameraController = std::make_unique<Common::Camera::CameraController>();
    cameraController->Setup();
    LaunchMainUi();
}

void GameSceneView::OnDestroy() {
    watched.clear();
    // The handler was registered with this view's raw pointer, so it has to come off before the
    // view is gone.
    if (hookedPurchases) {
        hookedPurchases->OnPurchasesInitialized().Remove(this, &GameSceneView::OnPurchasesInitialized);
        hookedPurchases.reset();
    }
    if (cameraController) {
        cameraController->Drop();
        cameraController.reset();
    }
}

void GameSceneView::ShowWindow(WindowType windowType, engine::Delegate<void()> callback, bool isScreen) {
    const auto ui = GameServicesHub::UiService();
    if (!ui) {
        Missing("IUiService", "launch window");
        return;
    }
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> window;
    if (isScreen) {
        if (const auto screens = ui->ScreenManager()) {
            window = screens->Show(windowType, WindowType::None, 0.0f);
        }
    } else if (const auto popups = ui->PopupManager()) {
        // The popup is asked for again after Show, so one that did not become active leaves window
        // null and ends in the warning below.
        popups->Show(windowType, WindowType::None, 0.0f);
        window = popups->TryGetActivePopup(windowType);
    }
    // There is no fallback: the callback hangs on the window's Hidden state, so without a window
    // it never runs and the chain stops at this step.
    if (!window) {
        engine::Log::Warning(std::string(LogTag) + " window " + std::to_string(static_cast<int>(windowType)) +
                             " did not open; the launch flow waits");
        return;
    }
    watched.push_back(window);
    // The handler captures a Ref instead of this, because the window may turn Hidden after the
    // view was destroyed.
    engine::Ref<GameSceneView> self(this);
    window->StateChanged() +=
        engine::Delegate<void(EffectGUIBehaviourState)>([self, callback](EffectGUIBehaviourState state) {
            if (state == EffectGUIBehaviourState::Hidden && self != nullptr && callback) {
                callback();
            }
        });
}

void GameSceneView::LaunchMainUi() {
    const auto abTestData = GameServicesHub::AbTestDataService();
    // A missing service or a missing record counts as permission; only a record that says no turns
    // the subscription off.
    const auto* record = abTestData ? abTestData->inGameAbTestData.get() : nullptr;
    const bool subscriptionAllowed = record == nullptr || record->isSubscriptionAvailable;
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto model =
        context ? context->GetChild<BusinessLogic::Models::SubscriptionModel>("Player", "SubscriptionModel")
                : nullptr;
    if (!model) {
        // Without the player data the launch counts as a later one with no subscription offer.
        Missing("IContextService", "subscription model");
    }
    engine::Ref<GameSceneView> self(this);
    // The first-start screen does not depend on subscriptionAllowed; the A/B record matters only
    // to the later-launch branch.
    if (model && !model->WasStartSubscriptionShown()) {
        ShowWindow(WindowType::FirstStartSubscription, engine::Delegate<void()>([self] {
                       if (self != nullptr) {
                           self->OnFirstStartReady();
                       }
                   }),
                   true);
        return;
    }
    // Decided here and captured by value, so a change while the warning popup is open does not
    // count. With no record, a model present and WasSubscribed false, all three operands are false
    // and the Subscription popup follows; one true operand leads straight to OnReady. Testing the
    // model before WasSubscribed keeps a null model from being dereferenced.
    const bool skipSubscription = !subscriptionAllowed || !model || model->WasSubscribed();
    ShowWindow(WindowType::WarningPopup, engine::Delegate<void()>([self, skipSubscription] {
                   if (self == nullptr) {
                       return;
                   }
                   if (skipSubscription) {
                       self->OnReady();
                       return;
                   }
                   self->ShowWindow(WindowType::Subscription, engine::Delegate<void()>([self] {
                                        if (self != nullptr) {
                                            self->OnReady();
                                        }
                                    }),
                                    false);
               }),
               false);
}

void GameSceneView::OnFirstStartReady() {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (const auto model = context ? context->GetChild<BusinessLogic::Models::SubscriptionModel>(
                                         "Player", "SubscriptionModel")
                                   : nullptr) {
        // Marked only now, after the screen turned Hidden, not when it opened; LaunchMainUi reads
        // this flag to choose its branch.
        model->SetStartSubscriptionShown();
    }
    // The offer does not hold up the launch: ShowOffer attaches no callback, and the next steps
    // run at once.
    ShowOffer();
    InitializeEnvironment();
    Ready();
}

void GameSceneView::OnReady() {
    // Has to precede Ready: once the flag is set, this call returns without spawning anything.
    InitializeEnvironment();
    if (const auto ui = GameServicesHub::UiService()) {
        if (const auto screens = ui->ScreenManager()) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
    }
    const auto subscription = GameServicesHub::SubscriptionService();
    // With a reward due, the start offer waits until the reward popup is hidden, so the two do not
    // open together. Ready below waits for neither.
    if (subscription && subscription->IsRewardPopupAvailable()) {
        engine::Ref<GameSceneView> self(this);
        ShowWindow(WindowType::SubscriptionRewardPopup, engine::Delegate<void()>([self] {
                       if (self != nullptr) {
                           self->ShowOffer();
                       }
                   }),
                   false);
    } else {
        ShowOffer();
    }
    // A store that starts later may still bring a reward that is due: asked again once it is up.
    const auto purchases = GameServicesHub::PurchasesService();
    // hookedPurchases doubles as the marker that the handler is attached, so a repeated OnReady
    // does not add it twice. The shared pointer also keeps the service alive until OnDestroy
    // removes the handler.
    if (!purchases->IsInitialized() && !hookedPurchases) {
        purchases->OnPurchasesInitialized().Add(this, &GameSceneView::OnPurchasesInitialized);
        hookedPurchases = purchases;
    }
    Ready();
}

// Opens the popup straight through the manager, not through ShowWindow, so no start offer follows
// when it is hidden.
void GameSceneView::OnPurchasesInitialized() {
    const auto subscription = GameServicesHub::SubscriptionService();
    if (!subscription || !subscription->IsRewardPopupAvailable()) {
        return;
    }
    const auto ui = GameServicesHub::UiService();
    const auto popups = ui ? ui->PopupManager() : nullptr;
    // Not a second one over the popup the launch already opened.
    if (popups && !popups->TryGetActivePopup(WindowType::SubscriptionRewardPopup)) {
        popups->Show(WindowType::SubscriptionRewardPopup, WindowType::None, 0.0f);
    }
}

void GameSceneView::Ready() {
    // ShowWindow callbacks run at each Hidden, so this can be reached more than once; the
    // listeners are told only the first time.
    if (Initialized()) {
        return;
    }
    // Set before the handlers run, so they already see Initialized as true and a nested call to
    // Ready returns at once.
    SetInitialized(true);
    // Iterates over a copy, because a handler may add or remove handlers, which would invalidate
    // iterators into the member vector.
    const auto handlers = onSceneViewReady;
    for (const auto& handler : handlers) {
        handler();
    }
}

// The three steps do not depend on each other's success: a missing service is logged and the rest
// still run, so Ready can follow a partial environment.
void GameSceneView::InitializeEnvironment() {
    if (Initialized()) {
        return;
    }
    if (const auto characters = GameServicesHub::CharacterService()) {
        characters->SpawnCharacter(true, 0.0f);
    } else {
        Missing("ICharacterService", "environment (SpawnCharacter)");
    }
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->ActivateDefaultWeapon();
    } else {
        Missing("WeaponSwitcher", "environment (ActivateDefaultWeapon)");
    }
    if (const auto arenas = GameServicesHub::ArenasService()) {
        arenas->SetupArena(0);
    } else {
        Missing("IArenasService", "environment (SetupArena)");
    }
}

WindowType GameSceneView::StartOfferWindow(OfferType offer) {
    switch (offer) {
        case OfferType::BloodOffer:
            return WindowType::BloodOffer;
        // Both pack types share one popup, so the window type alone no longer tells them apart;
        // ShowOffer passes the offer type on.
        case OfferType::StartPackOffer:
        case OfferType::MasterPackOffer:
            return WindowType::PackOffer;
        case OfferType::SpecialOffer:
            return WindowType::SpecialX2Offer;
        case OfferType::SocialSubscriptionOffer:
            return WindowType::SocialSubscriptionOffer;
        case OfferType::GetFreeWeaponInstagramOffer:
            return WindowType::GetFreeWeaponInstagramOffer;
        // An offer type without a window of its own ends here too, and ShowOffer then opens
        // nothing.
        default:
            return WindowType::None;
    }
}

void GameSceneView::ShowOffer() {
    const auto offers = Modules::General::Services::GetService<GameServices::OfferServices::OfferService>();
    // A missing OfferService counts as no offer and is not logged.
    const OfferType offer = offers ? offers->GetResultScreenOfferType(true, nullptr) : OfferType::None;
    const WindowType window = StartOfferWindow(offer);
    if (window == WindowType::None) {
        return;
    }
    const auto ui = GameServicesHub::UiService();
    const auto popups = ui ? ui->PopupManager() : nullptr;
    if (!popups) {
        Missing("IUiService", "start offer");
        return;
    }
    if (window == WindowType::PackOffer) {
        // The pack popup sells the pack of the offer type it is initialised with.
        if (const auto popup = popups->Get(window)) {
            if (auto* pack = dynamic_cast<Ui::Popups::OfferPopups::PackOfferPopup*>(popup.get())) {
                pack->Initialize(offer);
            }
            popups->ShowPopup(popup, WindowType::None, 0.0f);
        }
        return;
    }
    popups->Show(window, WindowType::None, 0.0f);
}

}  // namespace Game::Scenes
