/*
 * Declares the ad manager that stands between the game and the per-format controllers. A caller
 * names a module and a placement to ask for availability, to show or to hide, and can pass a
 * callback for the outcome. Reports travel the other way: the Controller_ handlers take the same
 * arguments as the events of AdvertisingController, while the public events pass on a shorter
 * form. The controllers are built around the manager's own error map, so the order in which the
 * members are declared matters. Setup is split between the constructor and the protected
 * InitializeBase, which needs the services, rules and placements as input.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/AdvertisingPlugin/Runtime/Scripts/Analytics/AdAnalyticsTracker.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/BannerController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/CrossPromoController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/InterstitialController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/RewardedVideoController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdAvailabilityParametersLib.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Placements/AdPlacementsController.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/ServiceInitializer/ServicesInitializer.h"

namespace Modules::Advertising {

// The ad services, one controller per format, the rule registry and the placements, the tracker,
// the locks by reason, the banner wish and the last load error per module.
class BaseAdvertisingManager : public General::ServicesInitializer,
                               public virtual General::Abstraction::IAdvertisingManager {
public:
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ResultCallback = engine::Delegate<void(Result)>;
    using ErrorCallback = engine::Delegate<void(AdModule, const std::string&, const std::string&)>;
    using Parameter = General::Abstraction::AdAvailabilityParameter;
    static constexpr int MaxPriority = 2147483647;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
    // literal would start from a wider type.
    static constexpr int MinPriority = -2147483647 - 1;

    BaseAdvertisingManager();
    ~BaseAdvertisingManager() override;

    engine::Event<AdModule, Result>& OnAdRespond() override { return onAdRespond; }
    engine::Event<AdModule, Result>& OnAdShow() override { return onAdShow; }
    engine::Event<AdModule, Result>& OnAdHide() override { return onAdHide; }
    engine::Event<AdModule>& OnAdClick() override { return onAdClick; }
    // Hands out the event held by ServicesInitializer instead of keeping a second one here, so
    // subscribers share one source of start reports.
    engine::Event<General::Abstraction::InitializationStatus>& OnInitialized() override {
        return ServicesInitializer::OnInitialized();
    }

    bool IsFullScreenAdShowing() const override;
    // Reads the controller's showing flag, not isNeedShowBanner, so a banner that is wanted but
    // not up gives false.
    bool IsBannerShowing() const { return bannerController.IsShowing; }
    // An override hides base overloads of the same name; the using declaration after it makes
    // those callable on this class too.
    std::shared_ptr<General::Abstraction::IAdvertisingService> GetService(
        General::Ioc::Type serviceType) override;
    using IAdvertisingManager::GetService;
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                        ErrorCallback callback) override;
    // Passes an empty ErrorCallback, so the three-argument overload has to cope with a callback
    // that cannot be called.
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) {
        return IsAdModuleByPlacementAvailable(module, placementName, {});
    }
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           ResultCallback callback) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback) override;
    void LockAd(AdModule adModule, const std::string& reason) override;
    void UnlockAd(AdModule adModule, const std::string& reason) override;
    // Whether any reason holds a lock on the module.
    bool IsLocked(AdModule module) const;

    virtual bool IsBannerAvailable(const std::string& placementName);
    virtual bool IsInterstitialAvailable(const std::string& placementName);
    virtual bool IsRewardedVideoAvailable(const std::string& placementName);
    // A cross-promotion interstitial is ready and nothing holds interstitials back.
    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placementName);

    // This accessor and the next two return the manager's own objects by reference: a change made
    // through them takes effect here directly, and the reference is valid only while the manager
    // lives.
    AdAvailabilityParametersLib& AdAvailabilityParameters() noexcept { return availabilityParametersLib; }
    AdPlacementsController& AdPlacements() noexcept { return adPlacementsController; }
    AdAnalyticsTracker& AnalyticsTracker() noexcept { return analyticsTracker; }
    // A live view, not a snapshot. Look modules up with find: the map starts with entries for
    // Interstitial and RewardedVideo, so at() for Banner would throw until one is added.
    const std::map<AdModule, std::string>& LastAdRequestErrors() const noexcept {
        return lastAdRequestErrors;
    }

    // Virtual, so a derived manager can supply its own set. While this class's constructor runs, a
    // call would still reach this class's version and not the derived one.
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();

    virtual void Controller_OnAdHide(AdModule adModule, Result responseResultType,
                                     const std::string& errorDescription, const std::string& adIdentifier);
    // The delay comes before the result here, but after it in Controller_OnAdShow. Both orders
    // match the corresponding events of AdvertisingController, so keep them in step when a
    // signature changes.
    virtual void Controller_OnAdRespond(AdModule adModule, int delay, Result responseResultType,
                                        const std::string& errorDescription, const std::string& adIdentifier,
                                        const std::string& networkName);
    virtual void Controller_OnAdShow(AdModule adModule, Result responseResultType, int delay,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& advertisingPlacement);
    virtual void Controller_OnAdClick(AdModule adModule, const std::string& adIdentifier,
                                      const std::string& advertisingPlacement);

protected:
    // The wiring shared by every manager: supported services, controllers, rules, placements, start.
    void InitializeBase(
        const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>& adServices,
        const std::vector<Parameter>& adAvailabilityParameters,
        const std::vector<General::Abstraction::AdPlacementModel>& advertisingPlacements);
    virtual void ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                ResultCallback callback);
    void UpdateBannerVisibility(const std::string& placement, ResultCallback callback = {});
    // Whether the network is reachable now.
    virtual bool IsNetworkReachable() const;
    void AvailableServices_OnCollectionChanged(const void* sender,
                                               const General::NotifyCollectionChangedEventArgs& e) override;

    // The public events carry the module and, except for a click, the result. Delay, error text,
    // ad identifier and placement go no further than the Controller_ handlers' arguments.
    engine::Event<AdModule, Result> onAdRespond;
    engine::Event<AdModule, Result> onAdShow;
    engine::Event<AdModule, Result> onAdHide;
    engine::Event<AdModule> onAdClick;

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    // Declared before the controllers, so it is destroyed after them; AdvertisingController keeps
    // a plain pointer to its tracker.
    AdAnalyticsTracker analyticsTracker;
    // Must stay above the controllers, which are constructed with a reference to it: members are
    // built in declaration order and destroyed in reverse, so the map outlives its readers.
    std::map<AdModule, std::string> lastAdRequestErrors{{AdModule::Interstitial, ""},
                                                        {AdModule::RewardedVideo, ""}};
    InterstitialController interstitialController{lastAdRequestErrors};
    RewardedVideoController rewardedVideoController{lastAdRequestErrors};
    BannerController bannerController{lastAdRequestErrors};
    CrossPromoController crossPromoController{lastAdRequestErrors};
    std::mutex servicesMutex;
    // A vector of pairs keeps the order of insertion and does not by itself stop one type from
    // being entered twice.
    std::vector<std::pair<General::Ioc::Type, std::shared_ptr<General::Abstraction::IAdvertisingService>>>
        availableAdvertisingServices;
    bool isNeedShowBanner = false;
    // A list per module lets several reasons hold the same module: with two entries, removing one
    // still leaves the list non-empty. The three formats start with empty lists, so a lookup for
    // them finds an entry.
    std::map<AdModule, std::vector<std::string>> lockAdReasons{
        {AdModule::Banner, {}}, {AdModule::Interstitial, {}}, {AdModule::RewardedVideo, {}}};

private:
    void CheckRefusal(AdModule module, const std::string& placement, const std::string& error);
};

}  // namespace Modules::Advertising
