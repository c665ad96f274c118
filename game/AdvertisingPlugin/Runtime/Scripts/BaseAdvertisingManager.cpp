/*
 * Routes show, hide and lock requests to four ad controllers and passes their events on to the
 * game. A show request is checked against the full-screen state and the placement rules, then goes
 * to a controller; a refusal is answered to the caller and may be reported to analytics. The
 * banner works differently: isNeedShowBanner records the wish, and UpdateBannerVisibility compares
 * it with the rules again whenever something relevant changes. InitializeBase has to run before
 * requests make sense, as it fills the controllers, the rule library and the placements. Only the
 * list of available services is guarded by a mutex.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/BaseAdvertisingManager.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParameterType.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementBuilder.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::IAdvertisingService;

namespace {

bool IsFullScreen(General::Abstraction::AdModule module) {
    return module == General::Abstraction::AdModule::RewardedVideo ||
           module == General::Abstraction::AdModule::Interstitial;
}

void NotImplemented(General::Abstraction::AdModule module) {
    CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
}

}  // namespace

BaseAdvertisingManager::BaseAdvertisingManager() {
    // A generic lambda, because the controllers have different types but events of the same shape.
    // Note the argument order: respond passes the delay before the result, show passes the result
    // before the delay. The calls are virtual and run when an event fires, so overrides in a
    // derived class are reached although the subscription is made in this constructor.
    auto subscribe = [this](auto& controller) {
        controller.OnAdRespond.Add(
            [this](AdModule m, int delay, Result r, const std::string& e, const std::string& id,
                   const std::string& network) { Controller_OnAdRespond(m, delay, r, e, id, network); });
        controller.OnAdShow.Add(
            [this](AdModule m, Result r, int delay, const std::string& e, const std::string& id,
                   const std::string& placement) { Controller_OnAdShow(m, r, delay, e, id, placement); });
        controller.OnAdHide.Add([this](AdModule m, Result r, const std::string& e, const std::string& id) {
            Controller_OnAdHide(m, r, e, id);
        });
        controller.OnAdClick.Add([this](AdModule m, const std::string& id, const std::string& placement) {
            Controller_OnAdClick(m, id, placement);
        });
    };
    subscribe(interstitialController);
    subscribe(rewardedVideoController);
    subscribe(bannerController);
    subscribe(crossPromoController);
}

BaseAdvertisingManager::~BaseAdvertisingManager() = default;

// Banners are left out on purpose of the rule: they share the screen with the game, so a visible
// banner does not block other ads.
bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController.IsShowing || rewardedVideoController.IsShowing ||
           crossPromoController.IsShowing;
}

// The list is keyed by the concrete class of each service, so asking with an interface or base
// type finds nothing. A miss is logged and answered with null, which the caller must check.
std::shared_ptr<IAdvertisingService> BaseAdvertisingManager::GetService(General::Ioc::Type serviceType) {
    std::lock_guard lock(servicesMutex);
    for (const auto& [type, service] : availableAdvertisingServices) {
        if (type == serviceType) {
            return service;
        }
    }
    CustomDebug::LogError("Service with type " + serviceType.Name() + " is empty");
    return nullptr;
}

// Keeps at most one service per concrete type. Only the first item of a change is looked at, so
// services have to be added and removed one at a time.
void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(
    const void*, const General::NotifyCollectionChangedEventArgs& e) {
    std::lock_guard lock(servicesMutex);
    if (e.Action == General::NotifyCollectionChangedAction::Add && !e.NewItems.empty()) {
        // A null item or one that is not an ad service gives null here and is skipped without an
        // error.
        auto service = std::dynamic_pointer_cast<IAdvertisingService>(e.NewItems.front());
        if (!service) {
            return;
        }
        // Dereferencing gives the type of the object itself, not of the interface. It has to be
        // read before the pointer is moved into the list below, which leaves service empty.
        const auto type = General::Ioc::Type::FromTypeInfo(typeid(*service));
        for (const auto& entry : availableAdvertisingServices) {
            if (entry.first == type) {
                // Thrown before the list is touched, so the first service stays registered; the
                // lock is released as the exception leaves.
                throw std::invalid_argument("An ad service of type " + type.Name() + " is already available");
            }
        }
        availableAdvertisingServices.emplace_back(type, std::move(service));
    } else if (e.Action == General::NotifyCollectionChangedAction::Remove && !e.OldItems.empty() &&
               e.OldItems.front()) {
        const auto& old = *e.OldItems.front();
        const auto type = General::Ioc::Type::FromTypeInfo(typeid(old));
        // Matches by type and not by instance, which is enough because the Add branch refuses a
        // second service of the same type.
        std::erase_if(availableAdvertisingServices, [&](const auto& entry) { return entry.first == type; });
    }
}

bool BaseAdvertisingManager::IsNetworkReachable() const {
    return Networking::ReachabilityHandler::Instance().GetNetworkStatus() !=
           Networking::NetworkStatus::NotReachable;
}

// Uses find, so asking about a module without an entry does not create one; such a module counts
// as unlocked.
bool BaseAdvertisingManager::IsLocked(AdModule module) const {
    const auto found = lockAdReasons.find(module);
    return found != lockAdReasons.end() && !found->second.empty();
}

// Returns the decision and, separately, tells the callback a cause. The callback runs on a yes as
// well as on a no, and the error is empty when none of the tests finds a cause, for instance when
// only a custom placement rule says no. For an unsupported module the callback is not called at
// all.
bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                            ErrorCallback callback) {
    if (module != AdModule::RewardedVideo && module != AdModule::Interstitial && module != AdModule::Banner) {
        NotImplemented(module);
        return false;
    }
    const bool available = !IsFullScreenAdShowing() &&
                           adPlacementsController.IsAdModuleByPlacementAvailable(module, placementName);
    if (callback) {
        // The first matching cause wins: no network, then an ad on screen, then no ad. A locked
        // interstitial with the network up ends as NoAdAvailable, because the lock is part of
        // IsInterstitialAvailable.
        std::string error;
        if (!IsNetworkReachable()) {
            error = AdAvailabilityErrorType::NoInternet;
        } else if (IsFullScreenAdShowing()) {
            error = AdAvailabilityErrorType::AdIsShowing;
        } else if ((module == AdModule::RewardedVideo && !IsRewardedVideoAvailable(placementName)) ||
                   (module == AdModule::Interstitial && !IsInterstitialAvailable(placementName))) {
            error = AdAvailabilityErrorType::NoAdAvailable;
        }
        callback(module, placementName, error);
    }
    return available;
}

// The placement name is ignored: interstitials and rewarded videos are available or not as a
// whole, while banners and cross promo pass the name on to their controllers.
bool BaseAdvertisingManager::IsInterstitialAvailable(const std::string&) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial) &&
           interstitialController.IsInterstitialAvailable();
}

bool BaseAdvertisingManager::IsRewardedVideoAvailable(const std::string&) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::RewardedVideo) &&
           rewardedVideoController.IsRewardedVideoAvailable();
}

// Obeys the Interstitial lock, so locking interstitials stops cross promo as well; it has no lock
// of its own.
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Interstitial) &&
           crossPromoController.IsInterstitialAvailable(placementName);
}

bool BaseAdvertisingManager::IsBannerAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsLocked(AdModule::Banner) &&
           bannerController.IsBannerAvailable(placementName);
}

void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               ResultCallback callback) {
    if (module == AdModule::Banner) {
        // The banner step answers the caller once, shown or not.
        ShowAdByModule(AdModule::Banner, adShowingPlacement, std::move(callback));
        // Returns before the check below, because UpdateBannerVisibility does its own. A refused
        // banner is therefore not reported through CheckRefusal.
        return;
    }
    const bool available = IsAdModuleByPlacementAvailable(
        module, adShowingPlacement,
        ErrorCallback([this](AdModule m, const std::string& placement, const std::string& error) {
            CheckRefusal(m, placement, error);
        }));
    if (available) {
        ShowAdByModule(module, adShowingPlacement, std::move(callback));
    } else if (callback) {
        // The callback is still intact here, since it is moved only in the other branch. An
        // unsupported module also ends here and gets an answer.
        callback(IsNetworkReachable() ? Result::NotAvailable : Result::NoInternet);
    }
}

// Reports a lost opportunity to analytics, but only when the placement's configuration would have
// allowed the ad. A placement switched off by configuration is not an opportunity, so it sends
// nothing and leaves the counter alone.
void BaseAdvertisingManager::CheckRefusal(AdModule module, const std::string& placement,
                                          const std::string& error) {
    if (module != AdModule::RewardedVideo && module != AdModule::Interstitial) {
        return;
    }
    if (error != AdAvailabilityErrorType::AdIsShowing && error != AdAvailabilityErrorType::NoAdAvailable &&
        error != AdAvailabilityErrorType::NoInternet &&
        error != AdAvailabilityErrorType::NoAdServiceAvailable) {
        return;
    }
    if (!adPlacementsController.IsAdModuleByPlacementConfigAvailable(module, placement)) {
        return;
    }
    // Builds the prefix, the cause and, if the last request for this module failed, an underscore
    // with its description. With the last error "no fill" the text ends in "_no fill"; after a
    // successful request the stored text is empty and nothing is added.
    std::string text = std::string(AdAvailabilityErrorType::BlockedBy) + error;
    const auto last = lastAdRequestErrors.find(module);
    if (last != lastAdRequestErrors.end() && !last->second.empty()) {
        text += "_" + last->second;
    }
    if (module == AdModule::RewardedVideo) {
        rewardedVideoController.SendAdAvailabilityCheck(placement, false, text);
    } else {
        interstitialController.SendAdAvailabilityCheck(placement, false, text);
    }
    // Comes after the check has been sent, so the refused opportunity keeps its number: if that
    // was 3, the next events of this module carry 4.
    analyticsTracker.UpdateAdCounterByModule(module);
}

void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                            ResultCallback callback) {
    switch (module) {
        case AdModule::RewardedVideo:
            // The banner is taken down before the full-screen ad starts. The empty callback keeps
            // the answer to the banner step away from the caller, who waits for the video only.
            TryHideAdByModule(AdModule::Banner, {});
            rewardedVideoController.ShowVideo(adShowingPlacement, std::move(callback));
            break;
        case AdModule::Interstitial:
            TryHideAdByModule(AdModule::Banner, {});
            interstitialController.ShowInterstitial(adShowingPlacement, std::move(callback));
            break;
        case AdModule::Banner:
            // Both the wish and the placement are stored before the update, which reads the wish
            // at once. The placement is read back later by the lock, unlock, respond and hide
            // paths, which have no placement of their own.
            isNeedShowBanner = true;
            bannerController.SetAdvertisingPlacement(adShowingPlacement);
            UpdateBannerVisibility(adShowingPlacement, std::move(callback));
            break;
        // Only logs; the callback is dropped unanswered. TryShowAdByModule does not get here with
        // such a module, because its check has already refused it.
        default:
            NotImplemented(module);
            break;
    }
}

// Brings the banner in line with the wish and the rules, and can be called at any time. A refusal
// hides the banner but leaves isNeedShowBanner set, so a later call can still show it. The
// callback is answered here on refusal and handed to the controller otherwise.
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string& placement, ResultCallback callback) {
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement)) {
        bannerController.ShowBanner(placement, std::move(callback));
        return;
    }
    bannerController.HideBanner({});
    if (callback) {
        callback(IsNetworkReachable() ? Result::NotAvailable : Result::NoInternet);
    }
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    switch (module) {
        case AdModule::Banner:
            // Withdraws the wish as well as the view. Without this the next unlock or banner
            // answer would bring the banner back.
            isNeedShowBanner = false;
            bannerController.HideBanner(std::move(callback));
            break;
        case AdModule::RewardedVideo:
            rewardedVideoController.HideRewardedVideo(std::move(callback));
            break;
        case AdModule::Interstitial:
            interstitialController.HideInterstitial(std::move(callback));
            break;
        default:
            NotImplemented(module);
            break;
    }
}

// Reasons are kept as a list, not a set: locking twice with the same reason needs two unlocks. The
// entry for a module must already exist in lockAdReasons; others are logged and refused.
void BaseAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    const auto found = lockAdReasons.find(adModule);
    if (found == lockAdReasons.end()) {
        NotImplemented(adModule);
        return;
    }
    found->second.push_back(reason);
    if (adModule == AdModule::Banner) {
        // Without this pass a banner already on screen would stay there, since the lock is only
        // looked at when availability is asked for.
        UpdateBannerVisibility(bannerController.AdvertisingPlacement());
    }
}

void BaseAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    const auto found = lockAdReasons.find(adModule);
    if (found == lockAdReasons.end()) {
        NotImplemented(adModule);
        return;
    }
    auto& reasons = found->second;
    // Removes one occurrence only. With the reasons "shop", "shop" and "intro", unlocking "shop"
    // leaves two, and the module stays locked. An unknown reason changes nothing.
    if (const auto it = std::find(reasons.begin(), reasons.end(), reason); it != reasons.end()) {
        reasons.erase(it);
    }
    if (adModule == AdModule::Banner) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement());
    }
}

// Registers checks that are run when a placement is asked about, not now, so they see the locks
// and loaded ads of that moment. They capture this and must not outlive the manager.
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    using Check = Parameter::Check;
    availabilityParametersLib.Add(
        Parameter(AdModule::Interstitial, AdAvailabilityParameterType::DefaultParameter,
                  Check([this](const std::string& placement) { return IsInterstitialAvailable(placement); }),
                  MaxPriority));
    availabilityParametersLib.Add(Parameter(
        AdModule::Banner, AdAvailabilityParameterType::DefaultParameter,
        Check([this](const std::string& placement) { return IsBannerAvailable(placement); }), MaxPriority));
    availabilityParametersLib.Add(
        Parameter(AdModule::RewardedVideo, AdAvailabilityParameterType::DefaultParameter,
                  Check([this](const std::string& placement) { return IsRewardedVideoAvailable(placement); }),
                  MaxPriority));
    // Filed under the Interstitial module with a parameter type of its own, so a placement can
    // choose cross promo in place of the ordinary interstitial check.
    availabilityParametersLib.Add(Parameter(
        AdModule::Interstitial, AdAvailabilityParameterType::DefaultCrossPromoAvailability,
        Check([this](const std::string& placement) { return IsCrossPromoInterstitialAvailable(placement); }),
        MaxPriority));
}

// Gives each of the three modules a "Default" placement with just its availability rule. The rules
// are looked up here, so they have to be in the library already.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    for (const auto module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner}) {
        adPlacementsController.AddPlacement(
            AdPlacementSpec(module, "Default",
                            {availabilityParametersLib.GetAdAvailabilityParameter(
                                module, AdAvailabilityParameterType::DefaultParameter)}));
    }
}

// Sets up the shared parts in a fixed order: controllers, rules, placements, then the services
// themselves. The two Fill methods are virtual, so a derived class adds its own entries at the
// right point without repeating the sequence.
void BaseAdvertisingManager::InitializeBase(
    const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
    const std::vector<Parameter>& adAvailabilityParameters,
    const std::vector<General::Abstraction::AdPlacementModel>& placements) {
    std::vector<std::shared_ptr<IAdvertisingService>> supported;
    for (const auto& service : adServices) {
        // Null entries and services for other platforms are dropped once here, so the controllers
        // and the initializer all work with the same filtered list.
        if (service && service->IsSupportedByCurrentPlatform()) {
            supported.push_back(service);
        }
    }
    // All four controllers get the address of the same tracker, so they share its opportunity
    // numbers, and the tracker has to live as long as they use it.
    interstitialController.Initialize(supported, &analyticsTracker);
    bannerController.Initialize(supported, &analyticsTracker);
    rewardedVideoController.Initialize(supported, &analyticsTracker);
    crossPromoController.Initialize(supported, &analyticsTracker);
    FillPreDefinedAvailabilityParameters();
    availabilityParametersLib.Add(adAvailabilityParameters);
    FillPreDefinedPlacements();
    // The builder is given the library and the placements, so the predefined entries and the
    // caller's extra rules must be in before the models are turned into placements.
    const AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    for (const auto& model : placements) {
        adPlacementsController.AddPlacement(builder.CreatePlacementSpec(model));
    }
    // Left to the end so that a service which reports during its own start finds controllers,
    // rules and placements ready.
    ServicesInitializer::Initialize(ServiceArray(supported.begin(), supported.end()));
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule adModule, Result responseResultType,
                                                 const std::string&, const std::string&) {
    if (IsFullScreen(adModule)) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement());
    }
    onAdHide.Invoke(adModule, responseResultType);
}

void BaseAdvertisingManager::Controller_OnAdRespond(AdModule adModule, int, Result responseResultType,
                                                    const std::string& errorDescription, const std::string&,
                                                    const std::string&) {
    // A banner asked for before it was loaded was refused but is still wanted; its successful load
    // is the moment to try again. If the wish has been withdrawn meanwhile, the same call keeps it
    // hidden.
    if (adModule == AdModule::Banner && responseResultType == Result::Success) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement());
    }
    // Success clears the old error so that CheckRefusal does not quote it later. It is stored
    // before the event is raised, so a listener that asks for an ad at once already works with the
    // new value.
    lastAdRequestErrors[adModule] = responseResultType == Result::Success ? std::string() : errorDescription;
    onAdRespond.Invoke(adModule, responseResultType);
}

// Listeners get only the module and the result. The delay, error, identifier and placement end
// here, so code that needs them has to override this method.
void BaseAdvertisingManager::Controller_OnAdShow(AdModule adModule, Result responseResultType, int,
                                                 const std::string&, const std::string&, const std::string&) {
    onAdShow.Invoke(adModule, responseResultType);
}

void BaseAdvertisingManager::Controller_OnAdClick(AdModule adModule, const std::string&, const std::string&) {
    onAdClick.Invoke(adModule);
}

}  // namespace Modules::Advertising
