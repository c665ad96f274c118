/*
 * Lets callers start the ad system, show or hide an ad by module, lock modules and look up a
 * network service. Show and hide requests report their AdActionResultType to the caller's own
 * callback, while the respond, show, hide and click events reach whoever has subscribed. The
 * inherited OnInitialized event carries the start-up status.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdAvailabilityParameter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdPlacementModel.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializationResultNotifier.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RewardedVideoPlacementSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Abstraction {

class IAdvertisingAbTestData;
class IAdvertisingNecessaryInfo;
class IAdvertisingService;

// The ad manager: shows and hides ads by module and placement under its rules.
class IAdvertisingManager : public virtual IInitializationResultNotifier {
public:
    // The events come back by reference, so subscribers attach to the manager's own event objects
    // and not to copies.
    virtual engine::Event<AdModule, AdActionResultType>& OnAdRespond() = 0;
    virtual engine::Event<AdModule, AdActionResultType>& OnAdShow() = 0;
    virtual engine::Event<AdModule, AdActionResultType>& OnAdHide() = 0;
    virtual engine::Event<AdModule>& OnAdClick() = 0;
    // The five parameters match the first five getters of IAdvertisingManagerSettings in type and
    // order.
    virtual void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                            const std::shared_ptr<IAdvertisingNecessaryInfo>& advertisingInfo,
                            const std::vector<std::shared_ptr<IAdvertisingAbTestData>>& abTestData,
                            const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                            const std::vector<AdPlacementModel>& advertisingPlacements) = 0;
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                   engine::Delegate<void(AdActionResultType)> callback) = 0;
    virtual void TryHideAdByModule(AdModule module, engine::Delegate<void(AdActionResultType)> callback) = 0;
    virtual bool IsAdModuleByPlacementAvailable(
        AdModule module, const std::string& placementName,
        engine::Delegate<void(AdModule, const std::string&, const std::string&)> callback) = 0;
    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) = 0;
    // UnlockAd takes a module and a reason as well, so a caller must have both values at hand when
    // it releases a lock.
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;
    virtual bool IsSubscriptionShowing() const = 0;
    virtual void SetIsSubscriptionShowing(bool value) = 0;
    // Its available ad network service of exactly that type, or nullptr.
    virtual std::shared_ptr<IAdvertisingService> GetService(Ioc::Type serviceType) = 0;
    // Typed form of the lookup. As the lookup is by exact type, T has to be the service's own type
    // and not an interface it implements. A class that overrides the virtual overload hides this
    // template for calls through that class unless it adds a using-declaration.
    template <class T>
    std::shared_ptr<T> GetService() {
        // Yields nullptr both when no service is found and when the cast fails. Code that uses the
        // template must include IAdvertisingService.h, because this header only forward-declares
        // that type and a dynamic cast needs the complete one.
        return std::dynamic_pointer_cast<T>(GetService(Ioc::TypeOf<T>()));
    }
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual bool InitializeRequested() const = 0;
    // The condition is passed as a callable and not as a bool, so it can be evaluated when needed
    // instead of being fixed at creation.
    virtual void CreateInactivityTimer(engine::Delegate<bool()> checkCondition) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAdvertisingManager, "Modules.General.Abstraction",
                     "IAdvertisingManager", Modules::General::Abstraction::IInitializationResultNotifier);
