/*
 * Carries the ad manager's inputs as pairs of getter and setter: network services, game facts, A/B
 * data, availability parameters, placements and one flag for marketing events. The lists are
 * returned by value, so changing a returned vector leaves the settings as they were until it is
 * passed to the matching setter.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdAvailabilityParameter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdPlacementModel.h"

namespace Modules::General::Abstraction {

class IAdvertisingAbTestData;
class IAdvertisingNecessaryInfo;
class IAdvertisingService;

// The ad manager's configuration, registered at start-up.
class IAdvertisingManagerSettings {
public:
    virtual ~IAdvertisingManagerSettings() = default;

    // The vector is a copy, but its shared pointers refer to the same service objects, so a change
    // made to a service through them is seen by its other holders.
    virtual std::vector<std::shared_ptr<IAdvertisingService>> AdServices() const = 0;
    virtual void SetAdServices(std::vector<std::shared_ptr<IAdvertisingService>> value) = 0;
    virtual std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo() const = 0;
    virtual void SetAdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) = 0;
    virtual std::vector<std::shared_ptr<IAdvertisingAbTestData>> AbTestData() const = 0;
    virtual void SetAbTestData(std::vector<std::shared_ptr<IAdvertisingAbTestData>> value) = 0;
    virtual std::vector<AdAvailabilityParameter> AdAvailabilityParameters() const = 0;
    virtual void SetAdAvailabilityParameters(std::vector<AdAvailabilityParameter> value) = 0;
    virtual std::vector<AdPlacementModel> AdvertisingPlacements() const = 0;
    virtual void SetAdvertisingPlacements(std::vector<AdPlacementModel> value) = 0;
    // Has no counterpart among the parameters of IAdvertisingManager::Initialize, so code that
    // depends on it has to read it from the settings.
    virtual bool ShouldSendMarketingOptimizationEvents() const = 0;
    virtual void SetShouldSendMarketingOptimizationEvents(bool value) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAdvertisingManagerSettings,
                     "Modules.General.Abstraction", "IAdvertisingManagerSettings");
