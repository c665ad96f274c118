/*
 * Declares the concrete ad manager that sits on top of BaseAdvertisingManager and adds start-up
 * from a service container, interstitial timing, A/B data and reactions to the application state.
 * Ad events come up from the controllers owned by the base class and reach the virtual
 * Controller_On methods, which are overridden here. Show requests come down through
 * TryShowAdByModule. The A/B contracts are kept as separate typed pointers, and the getters differ
 * in how they treat one that was not supplied. Timing state, flags and handlers are plain members
 * without a lock of their own.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/AdsRewardedVideoPlacementsController.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/IInterstitialForGameStateAbTestData.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/IInterstitialForPlacementsAbTestData.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/BaseAdvertisingManager.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/IInGameAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ICrossPromoAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::Advertising {

class InactivityTimer;

// The SDK's ad manager: started from the settings at queue order 4, it applies the game facts, the
// A/B data, the predefined placements, the pause between full-screen ads, the inactivity and
// back-from-background interstitials and the mute and unmute events.
class AdvertisingManager : public BaseAdvertisingManager, public General::Abstraction::IInitializableService {
public:
    using InitializationStatus = General::Abstraction::InitializationStatus;
    static constexpr const char* SoundReason = "AdvertisingManager";

    // The queue entry is made out for the IAdvertisingManager interface and not for this class, so
    // the queue knows the manager by its contract.
    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            4, General::Ioc::TypeOf<General::Abstraction::IAdvertisingManager>());
    }

    AdvertisingManager();
    ~AdvertisingManager() override;

    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) override;
    void Initialize(
        const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>& adServices,
        const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& advertisingInfo,
        const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& abTestData,
        const std::vector<Parameter>& adAvailabilityParameters,
        const std::vector<General::Abstraction::AdPlacementModel>& advertisingPlacements) override;

    // Replaces the base route for each module, banners included, so a call through a base pointer
    // also lands here. The base version answers the callback itself when the ad is refused; an
    // override that returns early has to keep that promise to the caller.
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           ResultCallback callback) override;
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(
        const std::string& placement) override;
    bool IsSubscriptionShowing() const override { return isSubscriptionShowing; }
    void SetIsSubscriptionShowing(bool value) override;
    bool InitializeRequested() const override { return initializeRequested; }
    void CreateInactivityTimer(engine::Delegate<bool()> checkCondition) override;

    // Works with lastInterstitialShowDateTime, which starts at the smallest date, so there is a
    // valid point in time to measure from even before the first interstitial.
    bool IsInterstitialDelayEnded() const;
    float InactivityTime() const;
    // The interstitial placement "DefaultCrossPromo" exists and its rules pass now.
    bool IsCrossPromoAvailable() const;
    int InterstitialTimesShown() const noexcept { return interstitialTimesShown; }

    // Empty values throw std::logic_error; the two optional contracts log a warning and answer null.
    const IInGameAdvertisingAbTestData& InGameAdvertisingAbTestData() const;
    // The reference getters hand out objects owned by this manager's shared pointers. Do not keep
    // such a reference beyond the manager's life or across a change of the data.
    const General::Abstraction::IAdvertisingNecessaryInfo& AdvertisingNecessaryInfo() const;
    const General::Abstraction::ICrossPromoAdvertisingAbTestData& CrossPromoAdvertisingAbTestData() const;
    // These two return a plain pointer because the contract is optional: test it for null before
    // use, and do not delete it, as the shared pointer below stays the owner.
    const IInterstitialForPlacementsAbTestData* InterstitialForPlacementsAbTestData() const;
    const IInterstitialForGameStateAbTestData* InterstitialForGameStateAbTestData() const;

    // InitializeBase calls this before FillPreDefinedPlacements, and the order matters: placements
    // are put together from rules looked up in the library that this method fills. A rule needed
    // by a predefined placement must therefore be added here.
    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    // The base constructor subscribes lambdas that call the three handlers below virtually, so
    // each controller event arrives here first. The base versions refresh the banner, remember the
    // last request error and raise the public events; an override that leaves out the base call
    // loses those effects.
    void Controller_OnAdHide(AdModule adModule, Result responseResultType,
                             const std::string& errorDescription, const std::string& adIdentifier) override;
    void Controller_OnAdRespond(AdModule adModule, int delay, Result responseResultType,
                                const std::string& errorDescription, const std::string& adIdentifier,
                                const std::string& networkName) override;
    void Controller_OnAdShow(AdModule adModule, Result responseResultType, int delay,
                             const std::string& errorDescription, const std::string& adIdentifier,
                             const std::string& advertisingPlacement) override;

    // Back from the background (false) asks for the "Background" interstitial at the scheduler's next pass.
    void OnApplicationEnteredBackground(bool entered);

protected:
    // Subscribes to the application's background reports; a test can leave the platform out.
    virtual void SubscribeToApplicationState();
    void OnInactivityTick();

private:
    // Takes the data as a list of the common base type, while the members below hold the specific
    // contracts.
    void TakeAbTestData(
        const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& data);
    void AddDerived(const std::string& name, const std::string& baseName,
                    const std::vector<std::string>& keys);
    void UnsubscribeAll();

    // MinValue stands for no show so far. Time counted from it is very long and not zero, which is
    // what a test for an elapsed pause needs before the first show.
    engine::DateTime lastInterstitialShowDateTime = engine::DateTime::MinValue();
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::shared_ptr<IInterstitialForGameStateAbTestData> interstitialForGameStateAbTestData;
    std::shared_ptr<IInterstitialForPlacementsAbTestData> interstitialForPlacementsAbTestData;
    std::shared_ptr<General::Abstraction::ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    std::unique_ptr<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController;
    int interstitialTimesShown = 0;
    bool isSubscriptionShowing = false;
    bool initializeRequested = false;
    bool inactivitySubscribed = false;
    engine::Delegate<void(bool)> backgroundHandler;
    engine::Delegate<void()> purchasesHandler;
    engine::Delegate<void()> personalDataHandler;
    engine::Delegate<void(int)> levelHandler;
    std::shared_ptr<engine::Delegate<void(InitializationStatus)>> startHandler;
    // Held by a shared pointer so that a callback which copied the pointer can still read the flag
    // after the manager has been destroyed; a plain bool member would be gone by then.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Modules::Advertising

// Stands outside the namespace, hence the full names. The interfaces are listed by hand, so one
// added to the class is not registered until it is added here too.
ENGINE_REGISTER_TYPE(Modules::Advertising::AdvertisingManager, "Modules.Advertising", "AdvertisingManager",
                     Modules::General::Abstraction::IAdvertisingManager,
                     Modules::General::Abstraction::IInitializableService);
