/*
 * Decides when banners, interstitials and rewarded videos may appear, and passes requests on to
 * the base manager or to the cross-promotion controller. Initialization stores the player info,
 * sorts the test data by interface and then starts the base. The Fill methods build a library of
 * availability rules and the placements that look those rules up by name, so the library has to be
 * filled first. Ad callbacks record when a full-screen ad was last hidden and how many
 * interstitials were shown, and the delay and cross-promotion rules read both.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/AdvertisingManager.h"

#include <stdexcept>

#include "game/AdvertisingPlugin/Runtime/Scripts/Pacing/InactivityTimer.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParameterType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ChangeSoundStateEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestRewardSettingsData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::ChangeSoundStateEvent;
using General::Abstraction::InitializationStatus;
using Type = AdAvailabilityParameterType;

namespace {

// These two modules switch the sound when shown and hidden, and their hiding restarts the
// interstitial delay. A banner does neither.
bool IsFullScreen(General::Abstraction::AdModule module) {
    return module == General::Abstraction::AdModule::RewardedVideo ||
           module == General::Abstraction::AdModule::Interstitial;
}

// Whether the next interstitial (after `shown` ones) is a cross-promotion turn: t = shown + 1 -
// first; none before the first; offset 0 only at the first, else every offset-th (-1 and 1: each).
bool IsCrossPromoTurn(int shown, int first, int offset) {
    // With first 3 and offset 2: after 2 shown t is 0, a turn; after 3 it is 1, no turn; after 4
    // it is 2, a turn again. The sum is made in long long so that extreme settings do not overflow
    // an int.
    const long long t = static_cast<long long>(shown) + 1 - first;
    if (t < 0) {
        return false;
    }
    // Handled before the remainder below, which is undefined for a divisor of zero.
    if (offset == 0) {
        return t == 0;
    }
    // The sign of the offset does not matter here: 4 % 2 and 4 % -2 are both 0.
    return t % offset == 0;
}

}  // namespace

AdvertisingManager::AdvertisingManager() = default;

// The shared flag is cleared so that a delayed call still waiting in the scheduler finds false and
// leaves the destroyed manager alone. The subscriptions go next, since their handlers hold this
// object's address.
AdvertisingManager::~AdvertisingManager() {
    *alive = false;
    UnsubscribeAll();
}

// Removes the handlers for application state, player info and the inactivity timer. Each group is
// tested first, so a manager that was never initialized passes through without removing anything.
void AdvertisingManager::UnsubscribeAll() {
    if (backgroundHandler) {
        General::ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundHandler);
        backgroundHandler = {};
    }
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Remove(personalDataHandler);
        advertisingNecessaryInfo->OnPurchasesListUpdate().Remove(purchasesHandler);
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Remove(levelHandler);
    }
    if (inactivitySubscribed) {
        // The timer may already be gone at teardown, and then there is nothing left to remove the
        // handler from.
        if (auto* timer = InactivityTimer::InstanceIfExist()) {
            timer->OnUpdateInactivityTimer().Remove(this, &AdvertisingManager::OnInactivityTick);
        }
    }
}

// Starts the manager from the settings in the container and reports through the given callbacks.
// Missing settings throw, and empty test data report Failed at once without starting anything.
// Otherwise the answer waits for OnInitialized: None and Success call the completion callback,
// while Failed is passed on only as Warning.
void AdvertisingManager::InitializeService(
    General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    const auto settings =
        General::Ioc::ServiceProviderExtension::GetService<General::Abstraction::IAdvertisingManagerSettings>(
            container);
    if (!settings) {
        throw std::logic_error(
            "AdvertisingManager::InitializeService: no IAdvertisingManagerSettings registered");
    }
    if (settings->AbTestData().empty()) {
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // The queue's callbacks hold this manager: they are taken out when the group reports, so that
    // the handler kept here does not keep them (and so the manager) alive afterwards.
    struct Callbacks {
        engine::Delegate<void()> complete;
        engine::Delegate<void(IInitializableService&, InitializationStatus)> error;
    };
    // Held through a shared pointer so that the handler can empty it after the report, even where
    // the event keeps its own copy of the handler.
    auto pending =
        std::make_shared<Callbacks>(Callbacks{std::move(onCompleteCallback), std::move(onErrorCallback)});
    // The handler knows itself only through a weak pointer. A strong capture would make the
    // delegate own itself, and it would never be freed.
    auto handler = std::make_shared<engine::Delegate<void(InitializationStatus)>>();
    *handler = engine::Delegate<void(InitializationStatus)>(
        [this, weak = std::weak_ptr(handler), pending](InitializationStatus status) {
            if (auto self = weak.lock()) {
                OnInitialized().Remove(*self);
            }
            // The callbacks are moved out and the holder is reset before either is called, so a
            // further report finds them empty and does not answer the caller twice.
            Callbacks callbacks = std::move(*pending);
            *pending = Callbacks{};
            if (status == InitializationStatus::None || status == InitializationStatus::Success) {
                if (callbacks.complete) {
                    callbacks.complete();
                }
            } else if (status == InitializationStatus::Failed) {
                // One ad service that did not start must not stop the game: the others serve.
                CustomDebug::LogWarning(
                    "[AdvertisingManager] an ad service failed to start; the started ones serve");
                if (callbacks.error) {
                    callbacks.error(*this, InitializationStatus::Warning);
                }
            }
        });
    // Subscribed before Initialize runs, so a group that reports during that call is not missed.
    OnInitialized().Add(*handler);
    // This keeps the delegate alive until the report; otherwise the weak pointer inside it would
    // expire and the handler could not remove itself.
    startHandler = handler;
    // Running Initialize again would add a second set of subscriptions and overwrite the handles
    // needed to remove the first.
    if (initializeRequested) {
        CustomDebug::LogWarning(
            "AdvertisingManager::InitializeService: For \"AdvertisingManager\" already requested "
            "initialize!");
        return;
    }
    Initialize(settings->AdServices(), settings->AdvertisingInfo(), settings->AbTestData(),
               settings->AdAvailabilityParameters(), settings->AdvertisingPlacements());
}

// The returned handle is kept because UnsubscribeAll needs it to take the handler out again.
void AdvertisingManager::SubscribeToApplicationState() {
    backgroundHandler = General::ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
        engine::Delegate<void(bool)>(this, &AdvertisingManager::OnApplicationEnteredBackground));
}

// Connects the manager to the player info and the application state, then hands services, rules
// and placements to the base. The base comes last, since the rules read the info and the test data
// stored here.
void AdvertisingManager::Initialize(
    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>& adServices,
    const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& advertisingInfo,
    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& abTestData,
    const std::vector<Parameter>& adAvailabilityParameters,
    const std::vector<General::Abstraction::AdPlacementModel>& advertisingPlacements) {
    // Checked before any state changes, so a call without info leaves the manager neither marked
    // as requested nor subscribed.
    if (!advertisingInfo) {
        throw std::invalid_argument("AdvertisingManager::Initialize: no advertising info");
    }
    initializeRequested = true;
    SubscribeToApplicationState();
    advertisingNecessaryInfo = advertisingInfo;
    // Deleting personal data takes the banner down at once instead of waiting for the next
    // availability check.
    personalDataHandler = advertisingInfo->OnPersonalDataDeletingDetect().Add(
        [this] { TryHideAdByModule(AdModule::Banner, {}); });
    // A purchase can end the right to show banners, for example by a subscription or no-ads. The
    // banner is hidden only if its "Default" placement is no longer available.
    purchasesHandler = advertisingInfo->OnPurchasesListUpdate().Add([this] {
        if (!IsAdModuleByPlacementAvailable(AdModule::Banner, "Default")) {
            TryHideAdByModule(AdModule::Banner, {});
        }
    });
    // A new level may be the first above the banner minimum, so the banner is requested again at
    // each level update.
    levelHandler = advertisingInfo->OnPlayerLevelUpdate().Add(
        [this](int) { TryShowAdByModule(AdModule::Banner, "Default", {}); });
    // The Fill methods add some rules and placements only if the matching data are already held,
    // so the data are taken before the base starts.
    TakeAbTestData(abTestData);
    InitializeBase(adServices, adAvailabilityParameters, advertisingPlacements);
}

// Sorts the items by the interfaces they implement. The casts are independent, so one object may
// fill several roles, and a null item matches none. For the single roles a later item replaces an
// earlier one, while reward settings from all items are merged into one map.
void AdvertisingManager::TakeAbTestData(
    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& abTestData) {
    AdsRewardedVideoPlacementsController::Settings rewards;
    for (const auto& data : abTestData) {
        if (auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data)) {
            inGameAdvertisingAbTestData = inGame;
        }
        if (auto gameState = std::dynamic_pointer_cast<IInterstitialForGameStateAbTestData>(data)) {
            interstitialForGameStateAbTestData = gameState;
        }
        if (auto placements = std::dynamic_pointer_cast<IInterstitialForPlacementsAbTestData>(data)) {
            interstitialForPlacementsAbTestData = placements;
        }
        if (auto crossPromo =
                std::dynamic_pointer_cast<General::Abstraction::ICrossPromoAdvertisingAbTestData>(data)) {
            crossPromoAdvertisingAbTestData = crossPromo;
        }
        if (auto reward = std::dynamic_pointer_cast<General::Abstraction::IAbTestRewardSettingsData>(data)) {
            for (const auto& entry : reward->GetRewardsSettings()) {
                // An entry without settings is skipped, so its placement stays unknown unless
                // another entry supplies it.
                if (!entry.RvSettings()) {
                    continue;
                }
                // A placement listed twice is refused with an exception, even if both entries come
                // from different items, so the result never depends on their order.
                if (!rewards.emplace(entry.PlacementName(), *entry.RvSettings()).second) {
                    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                                entry.PlacementName());
                }
            }
        }
    }
    // Replaced only after the whole list was read, so an exception above leaves the earlier
    // controller in place. Without reward data the new controller is empty, and it rejects each
    // name it is asked for.
    adsRewardedVideoPlacementsController =
        std::make_unique<AdsRewardedVideoPlacementsController>(std::move(rewards));
}

// These data are required: the level and delay rules read their limits here, and a missing object
// throws instead of passing for a limit of zero.
const IInGameAdvertisingAbTestData& AdvertisingManager::InGameAdvertisingAbTestData() const {
    if (!inGameAdvertisingAbTestData) {
        throw std::logic_error("Empty value for inGameAdvertisingAbTestData.");
    }
    return *inGameAdvertisingAbTestData;
}

// Holds the player's level, purchases and data state, which most of the rules read. It is set by
// Initialize, so a rule asked earlier ends in this exception.
const General::Abstraction::IAdvertisingNecessaryInfo& AdvertisingManager::AdvertisingNecessaryInfo() const {
    if (!advertisingNecessaryInfo) {
        throw std::logic_error(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    }
    return *advertisingNecessaryInfo;
}

// The offset and daily-limit rules call this and would throw without the data, which is why the
// test for their existence has an earlier priority than theirs.
const General::Abstraction::ICrossPromoAdvertisingAbTestData&
AdvertisingManager::CrossPromoAdvertisingAbTestData() const {
    if (!crossPromoAdvertisingAbTestData) {
        throw std::logic_error("Empty value for advertisingAbTestData.");
    }
    return *crossPromoAdvertisingAbTestData;
}

// These data are optional: a missing object logs a warning and gives null, so callers must test
// the pointer.
const IInterstitialForPlacementsAbTestData* AdvertisingManager::InterstitialForPlacementsAbTestData() const {
    if (!interstitialForPlacementsAbTestData) {
        CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Placements is not initialized.");
    }
    return interstitialForPlacementsAbTestData.get();
}

// Optional in the same way: null after a warning, with no exception.
const IInterstitialForGameStateAbTestData* AdvertisingManager::InterstitialForGameStateAbTestData() const {
    if (!interstitialForGameStateAbTestData) {
        CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Game State is not initialized.");
    }
    return interstitialForGameStateAbTestData.get();
}

// Looks up the reward at the player's current level. Without a controller an empty one stands in,
// so the name is rejected with std::invalid_argument. The player info is still needed first, and
// its absence throws std::logic_error.
General::Abstraction::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(
    const std::string& placement) {
    const AdsRewardedVideoPlacementsController empty;
    const auto& controller =
        adsRewardedVideoPlacementsController ? *adsRewardedVideoPlacementsController : empty;
    return controller.GetPlacementSettings(placement, AdvertisingNecessaryInfo().CurrentPlayerLevel());
}

// An unchanged value returns early, so repeated calls do not refresh the banner. The flag is
// stored before the refresh because the NoShowingSubscription rule reads it.
void AdvertisingManager::SetIsSubscriptionShowing(bool value) {
    if (isSubscriptionShowing == value) {
        return;
    }
    isSubscriptionShowing = value;
    crossPromoController.SetSubscriptionPopupActive(value);
    UpdateBannerVisibility(bannerController.AdvertisingPlacement());
}

// A placement that is not found counts as unavailable. Asking can change state, because the rules
// of "DefaultCrossPromo" include the daily update of the cross-promotion data.
bool AdvertisingManager::IsCrossPromoAvailable() const {
    const auto* placement = adPlacementsController.GetPlacement(AdModule::Interstitial, "DefaultCrossPromo");
    return placement != nullptr && placement->IsAvailable();
}

// The time runs from the hiding of the last full-screen ad, rewarded videos included. With a delay
// of 30, 29.9 seconds are too few and exactly 30 are enough.
bool AdvertisingManager::IsInterstitialDelayEnded() const {
    const double elapsed = (engine::DateTime::Now() - lastInterstitialShowDateTime).TotalSeconds();
    return elapsed >= static_cast<double>(InGameAdvertisingAbTestData().delayBetweenInterstitials());
}

// Without a timer the idle time is 0, so the inactivity rule refuses for any delay above zero.
float AdvertisingManager::InactivityTime() const {
    const auto* timer = InactivityTimer::InstanceIfExist();
    return timer ? timer->InactivityTime() : 0.0F;
}

// Turns on inactivity interstitials, with a condition that the caller supplies to the timer. If no
// timer can be had, nothing is marked as subscribed and a later call can try again.
void AdvertisingManager::CreateInactivityTimer(engine::Delegate<bool()> checkCondition) {
    auto* timer = InactivityTimer::Instance();
    if (!timer) {
        return;
    }
    // Subscribed once however often it is called; the condition is replaced.
    if (!inactivitySubscribed) {
        timer->OnUpdateInactivityTimer().Add(this, &AdvertisingManager::OnInactivityTick);
        inactivitySubscribed = true;
    }
    timer->SetUpdateTimerCondition(std::move(checkCondition));
}

// Runs on each update of the inactivity timer. While the "Inactivity" placement is unavailable the
// idle time is left to grow, so the request goes out at the first tick on which its rules hold.
void AdvertisingManager::OnInactivityTick() {
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Inactivity")) {
        return;
    }
    // The callback ignores its result: a refusal restarts the idle time just as a shown ad does,
    // so the request is not repeated on the very next tick.
    TryShowAdByModule(AdModule::Interstitial, "Inactivity", ResultCallback([](Result) {
                          if (auto* timer = InactivityTimer::InstanceIfExist()) {
                              timer->ResetInactivityTimer();
                          }
                      }));
}

// Reacts only to the return from the background, which arrives as false; entering it does nothing.
void AdvertisingManager::OnApplicationEnteredBackground(bool entered) {
    if (entered) {
        return;
    }
    // The request is handed to the scheduler with no delay instead of being made inside the
    // notification. The lambda owns its own copy of the shared flag, so the flag can still be read
    // after the manager is gone and then stops the call.
    General::Scheduler::Instance()->CallMethodWithDelay(
        alive.get(),
        [this, alive = alive] {
            if (*alive) {
                TryShowAdByModule(AdModule::Interstitial, "Background", {});
            }
        },
        0.0F, true);
}

// Banners and rewarded videos go straight to the base. For an interstitial a cross-promotion turn
// comes first, and it needs the requested placement to be available too. Without such a turn the
// delay must have ended: 20 seconds after a rewarded video closed, with a delay of 30, the request
// is refused. Refusals made here answer NotAvailable, so a caller waiting for its callback is not
// left hanging.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                           ResultCallback callback) {
    if (module != AdModule::Interstitial) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    if (IsCrossPromoAvailable()) {
        if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, adShowingPlacement)) {
            // The cross-promotion does not pass through the base's show call, so the banner is
            // taken down here first.
            TryHideAdByModule(AdModule::Banner, {});
            crossPromoController.ShowInterstitial(adShowingPlacement, std::move(callback));
        } else if (callback) {
            callback(Result::NotAvailable);
        }
    } else if (IsInterstitialDelayEnded()) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
    } else if (callback) {
        callback(Result::NotAvailable);
    }
}

// Adds this manager's rules to those of the base. The checks run when availability is asked, not
// now, so they see the current level, purchases and flags. Rules are found by module and name
// together, which is why a check shared by banners and interstitials is added once for each.
void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    using Check = Parameter::Check;
    auto add = [this](AdModule module, const char* name, int priority, auto check) {
        availabilityParametersLib.Add(Parameter(module, name, Check(std::move(check)), priority));
    };
    auto noSubscription = [this](const std::string&) {
        return !AdvertisingNecessaryInfo().IsSubscriptionActive();
    };
    auto notShowingSubscription = [this](const std::string&) { return !isSubscriptionShowing; };
    auto noNoAds = [this](const std::string&) { return !AdvertisingNecessaryInfo().IsNoAdsActive(); };
    auto personalData = [this](const std::string&) {
        return !AdvertisingNecessaryInfo().IsPersonalDataDeleted();
    };

    // The only rule added here for rewarded videos, so among these rules neither a subscription
    // nor no-ads stops them.
    add(AdModule::RewardedVideo, Type::PersonalDataNotDeleted, 0, personalData);
    add(AdModule::Banner, Type::NoActiveSubscription, MinPriority, noSubscription);
    add(AdModule::Banner, Type::NoShowingSubscription, 0, notShowingSubscription);
    add(AdModule::Banner, Type::NoActiveNoAds, MinPriority, noNoAds);
    add(AdModule::Banner, Type::PersonalDataNotDeleted, 0, personalData);
    // Strictly greater: with a minimum of 5, level 5 gets no banner and level 6 does.
    add(AdModule::Banner, Type::MinLevelForBannerShowing, 0, [this](const std::string&) {
        return AdvertisingNecessaryInfo().CurrentPlayerLevel() >
               InGameAdvertisingAbTestData().minLevelForBannerShowing();
    });
    add(AdModule::Interstitial, Type::NoActiveSubscription, MinPriority, noSubscription);
    add(AdModule::Interstitial, Type::NoShowingSubscription, 0, notShowingSubscription);
    add(AdModule::Interstitial, Type::NoActiveNoAds, MinPriority, noNoAds);
    add(AdModule::Interstitial, Type::PersonalDataNotDeleted, 0, personalData);
    add(AdModule::Interstitial, Type::DelayBetweenInterstitials, 0,
        [this](const std::string&) { return IsInterstitialDelayEnded(); });
    // The same strict comparison as for banners, but with a minimum of its own, so the two can
    // start at different levels.
    add(AdModule::Interstitial, Type::MinLevelForIntestitialShowing, 0, [this](const std::string&) {
        return AdvertisingNecessaryInfo().CurrentPlayerLevel() >
               InGameAdvertisingAbTestData().minLevelForInterstitialShowing();
    });
    // FillPreDefinedPlacements makes the same test before it uses these names, so the two blocks
    // must change together. Each check holds its own shared pointer, so the data live as long as
    // the rules.
    if (interstitialForPlacementsAbTestData) {
        const auto data = interstitialForPlacementsAbTestData;
        add(AdModule::Interstitial, Type::GalleryOpenInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowGalleryOpenInterstitials(); });
        add(AdModule::Interstitial, Type::GalleryCloseInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowGalleryCloseInterstitials(); });
        add(AdModule::Interstitial, Type::SettingsOpenInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowSettingsOpenInterstitials(); });
        add(AdModule::Interstitial, Type::SettingsCloseInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowSettingsCloseInterstitials(); });
        add(AdModule::Interstitial, Type::NineChestInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShow9ChestInterstitial(); });
    }
    // Paired in the same way with the game-state placements; a new rule here has no effect until a
    // placement lists it.
    if (interstitialForGameStateAbTestData) {
        const auto data = interstitialForGameStateAbTestData;
        add(AdModule::Interstitial, Type::AfterBackgroundInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowInterstitialAfterBackground(); });
        add(AdModule::Interstitial, Type::BeforeResultInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowInterstitialBeforeResult(); });
        add(AdModule::Interstitial, Type::AfterResultInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowInterstitialAfterResult(); });
        add(AdModule::Interstitial, Type::InGameRestartInterstitialAvailable, 0,
            [data](const std::string&) { return data->isNeedShowInGameRestartInterstitial(); });
        add(AdModule::Interstitial, Type::InterstitialBetweenLevelSegmentsAvailable, 0,
            [data](const std::string&) { return data->isNeedShowInterstitialAfterSegment(); });
    }
    // The daily reset runs before the data test, and the data test before the rules that read the data.
    add(AdModule::Interstitial, Type::CrossPromoAbTestDataExist, MinPriority + 2,
        [this](const std::string&) { return crossPromoAdvertisingAbTestData != nullptr; });
    // Passes whatever happens: it stands among the rules for its effect, bringing the daily count
    // up to date before the daily limit reads it.
    add(AdModule::Interstitial, Type::UpdateCrossPromoDailyData, MinPriority + 1, [this](const std::string&) {
        crossPromoController.UpdateInterstitialDailyData();
        return true;
    });
    // The count rises only on successful shows, so a failed interstitial leaves the turn where it
    // was.
    add(AdModule::Interstitial, Type::CrossPromoPresentationOffset, 0, [this](const std::string&) {
        const auto& data = CrossPromoAdvertisingAbTestData();
        return IsCrossPromoTurn(interstitialTimesShown, data.xPromoFirstInterstitialShowNumber(),
                                data.xPromoIntersititalPresentationOffset());
    });
    // With a limit of 3, counts 0 to 2 pass and 3 refuses. A limit of 0 refuses from the start.
    add(AdModule::Interstitial, Type::CrossPromoDailyLimit, 0, [this](const std::string&) {
        return crossPromoController.CountInterstitialShownPerDay() <
               CrossPromoAdvertisingAbTestData().xPromoInterstitialMaxPerDay();
    });
    add(AdModule::Interstitial, Type::InactivityInterstitialAvailable, 0, [this](const std::string&) {
        return InGameAdvertisingAbTestData().isNeedShowInactivityInterstitial();
    });
    // With a delay of 60, an idle time of 59 seconds refuses and 60 passes.
    add(AdModule::Interstitial, Type::DelayBetweenInactivityInterstitials, 0, [this](const std::string&) {
        return InactivityTime() >= InGameAdvertisingAbTestData().delayBetweenInactivityInterstitials();
    });
}

// Makes an interstitial placement from an existing one plus the named rules. The base placement
// must already be in the controller and the keys in the library, so callers add bases first.
void AdvertisingManager::AddDerived(const std::string& name, const std::string& baseName,
                                    const std::vector<std::string>& keys) {
    std::vector<Parameter> rules;
    for (const auto& key : keys) {
        rules.push_back(availabilityParametersLib.GetAdAvailabilityParameter(AdModule::Interstitial, key));
    }
    const auto* base = adPlacementsController.GetPlacement(AdModule::Interstitial, baseName);
    adPlacementsController.AddPlacement(AdPlacementSpec(name, *base, std::move(rules)));
}

// Sets which rules guard each placement. The order matters: "Default_WithoutTimeAndMinLevelLimit"
// is added first, "Default" is made from it, and further placements are made from "Default". The
// rules are looked up in the library, so FillPreDefinedAvailabilityParameters has to run before
// this.
void AdvertisingManager::FillPreDefinedPlacements() {
    BaseAdvertisingManager::FillPreDefinedPlacements();
    auto rules = [this](AdModule module, std::initializer_list<const char*> keys) {
        std::vector<Parameter> list;
        for (const char* key : keys) {
            list.push_back(availabilityParametersLib.GetAdAvailabilityParameter(module, key));
        }
        return list;
    };
    adPlacementsController.AddPlacement(AdPlacementSpec(
        AdModule::Banner, "Default",
        rules(AdModule::Banner,
              {Type::NoShowingSubscription, Type::NoActiveSubscription, Type::NoActiveNoAds,
               Type::PersonalDataNotDeleted, Type::MinLevelForBannerShowing, Type::DefaultParameter})));
    adPlacementsController.AddPlacement(AdPlacementSpec(
        AdModule::RewardedVideo, "Default",
        rules(AdModule::RewardedVideo, {Type::PersonalDataNotDeleted, Type::DefaultParameter})));
    // Holds only the cross-promotion's own conditions. Subscription, no-ads and level are not
    // tested here but through the requested placement, which TryShowAdByModule checks as well.
    adPlacementsController.AddPlacement(AdPlacementSpec(
        AdModule::Interstitial, "DefaultCrossPromo",
        rules(AdModule::Interstitial, {Type::CrossPromoAbTestDataExist, Type::UpdateCrossPromoDailyData,
                                       Type::CrossPromoPresentationOffset, Type::CrossPromoDailyLimit,
                                       Type::DefaultCrossPromoAvailability})));
    // Common base of the interstitial placements below. Its checker accepts either source, so a
    // cross-promotion turn is enough even when IsInterstitialAvailable says no.
    adPlacementsController.AddPlacement(AdPlacementSpec(
        AdModule::Interstitial, "Default_WithoutTimeAndMinLevelLimit",
        rules(AdModule::Interstitial, {Type::NoShowingSubscription, Type::NoActiveSubscription,
                                       Type::NoActiveNoAds, Type::PersonalDataNotDeleted}),
        AdPlacementSpec::Checker([this](const std::string& placement) {
            return IsCrossPromoAvailable() || IsInterstitialAvailable(placement);
        })));
    // Adds the two limits that the base leaves out, for the placements that should keep to them.
    AddDerived("Default", "Default_WithoutTimeAndMinLevelLimit",
               {Type::DelayBetweenInterstitials, Type::MinLevelForIntestitialShowing});
    if (interstitialForPlacementsAbTestData) {
        // Made from the base without the delay and level rules, unlike the gallery and settings
        // placements that follow.
        AddDerived("9ChestInterstitial", "Default_WithoutTimeAndMinLevelLimit",
                   {Type::NineChestInterstitialAvailable});
        AddDerived("GalleryOpen", "Default", {Type::GalleryOpenInterstitialAvailable});
        AddDerived("GalleryClose", "Default", {Type::GalleryCloseInterstitialAvailable});
        AddDerived("SettingsOpen", "Default", {Type::SettingsOpenInterstitialAvailable});
        AddDerived("SettingsClose", "Default", {Type::SettingsCloseInterstitialAvailable});
    }
    // OnApplicationEnteredBackground asks for "Background", which is added here only when the
    // game-state data are held.
    if (interstitialForGameStateAbTestData) {
        AddDerived("Background", "Default", {Type::AfterBackgroundInterstitialAvailable});
        AddDerived("InGameRestart", "Default", {Type::InGameRestartInterstitialAvailable});
        AddDerived("BeforeResult", "Default", {Type::BeforeResultInterstitialAvailable});
        AddDerived("AfterResult", "Default", {Type::AfterResultInterstitialAvailable});
        AddDerived("NextLevelSegment", "Default", {Type::InterstitialBetweenLevelSegmentsAvailable});
    }
    // Added without a condition, because its two rules read the in-game data and are themselves
    // added without one. OnInactivityTick asks for this placement by name.
    AddDerived("Inactivity", "Default",
               {Type::InactivityInterstitialAvailable, Type::DelayBetweenInactivityInterstitials});
}

// Restarts the interstitial delay when a full-screen ad goes away, so the time spent watching does
// not count. The result is not examined, so a hide reported with an error restarts the delay as
// well.
void AdvertisingManager::Controller_OnAdHide(AdModule adModule, Result responseResultType,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdHide(adModule, responseResultType, errorDescription, adIdentifier);
    if (IsFullScreen(adModule)) {
        lastInterstitialShowDateTime = engine::DateTime::Now();
        // Pairs with the event sent with true in Controller_OnAdShow; both carry the same reason,
        // so they belong to one sound change.
        General::Ioc::EventDispatcher::Dispatch(ChangeSoundStateEvent(false, SoundReason));
    }
}

// Requests the banner as soon as one has loaded. Without this, a banner that arrives after the
// last request would stay unseen until the next level update or other request.
void AdvertisingManager::Controller_OnAdRespond(AdModule adModule, int delay, Result responseResultType,
                                                const std::string& errorDescription,
                                                const std::string& adIdentifier,
                                                const std::string& networkName) {
    BaseAdvertisingManager::Controller_OnAdRespond(adModule, delay, responseResultType, errorDescription,
                                                   adIdentifier, networkName);
    if (adModule == AdModule::Banner && responseResultType == Result::Success) {
        TryShowAdByModule(AdModule::Banner, "Default", {});
    }
}

// Lets the base handle the show first, then updates the count and the sound. A failed show returns
// early, so it neither moves the cross-promotion turn nor touches the sound.
void AdvertisingManager::Controller_OnAdShow(AdModule adModule, Result responseResultType, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier,
                                             const std::string& advertisingPlacement) {
    BaseAdvertisingManager::Controller_OnAdShow(adModule, responseResultType, delay, errorDescription,
                                                adIdentifier, advertisingPlacement);
    if (responseResultType != Result::Success) {
        return;
    }
    if (adModule == AdModule::Interstitial) {
        // IsCrossPromoTurn reads this count: with first 3, going from 1 to 2 shown moves t from -1
        // to 0 and makes the next interstitial the first turn.
        ++interstitialTimesShown;
    }
    if (IsFullScreen(adModule)) {
        General::Ioc::EventDispatcher::Dispatch(ChangeSoundStateEvent(true, SoundReason));
    }
}

}  // namespace Modules::Advertising
