/*
 * Holds the start-up configuration of the ad manager as plain values behind the
 * IAdvertisingManagerSettings interface. Each setter takes its argument by value and moves it into
 * a member, and each getter returns a copy. A list that was read earlier is therefore not affected
 * by a later setter call, although the services and data objects inside it are shared through
 * their pointers. Nothing is checked here, so null entries and an unset provider pass straight
 * through to the reader.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingNecessaryInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace Modules::Advertising {

// Everything the ad manager is not built with: the ad services, the provider of game facts, the
// A/B data, optional extra rules and placements, and the optimisation-events switch.
class AdvertisingManagerSettings : public General::Abstraction::IAdvertisingManagerSettings {
public:
    using AdServiceList = std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>;
    using AbTestDataList = std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>;

    // Returns a new vector on each call, so changing the result does not change the settings; use
    // the setter for that. Take begin and end from one stored copy, not from two calls, or the
    // iterators belong to different vectors.
    AdServiceList AdServices() const override { return adServices; }
    void SetAdServices(AdServiceList value) override { adServices = std::move(value); }
    // Null until SetAdvertisingInfo has been called, so a reader has to be ready for that.
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> AdvertisingInfo() const override {
        return advertisingInfo;
    }
    void SetAdvertisingInfo(std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> value) override {
        advertisingInfo = std::move(value);
    }
    AbTestDataList AbTestData() const override { return abTestData; }
    void SetAbTestData(AbTestDataList value) override { abTestData = std::move(value); }
    std::vector<General::Abstraction::AdAvailabilityParameter> AdAvailabilityParameters() const override {
        return adAvailabilityParameters;
    }
    void SetAdAvailabilityParameters(
        std::vector<General::Abstraction::AdAvailabilityParameter> value) override {
        adAvailabilityParameters = std::move(value);
    }
    std::vector<General::Abstraction::AdPlacementModel> AdvertisingPlacements() const override {
        return advertisingPlacements;
    }
    void SetAdvertisingPlacements(std::vector<General::Abstraction::AdPlacementModel> value) override {
        advertisingPlacements = std::move(value);
    }
    // AdAnalyticsTracker asks for this at each ad show and does not cache it, so a change made
    // while the game runs counts from the next show.
    bool ShouldSendMarketingOptimizationEvents() const override {
        return shouldSendMarketingOptimizationEvents;
    }
    void SetShouldSendMarketingOptimizationEvents(bool value) override {
        shouldSendMarketingOptimizationEvents = value;
    }

private:
    AdServiceList adServices;
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingInfo;
    AbTestDataList abTestData;
    std::vector<General::Abstraction::AdAvailabilityParameter> adAvailabilityParameters;
    std::vector<General::Abstraction::AdPlacementModel> advertisingPlacements;
    // Off by default: the extra optimisation event is sent only after someone has switched it on.
    bool shouldSendMarketingOptimizationEvents = false;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::AdvertisingManagerSettings, "Modules.Advertising",
                     "AdvertisingManagerSettings",
                     Modules::General::Abstraction::IAdvertisingManagerSettings);
