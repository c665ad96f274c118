#pragma once

#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdAvailabilityParameter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"

namespace Modules::Advertising {

// The SDK's ad manager, as far as the game's own manager builds on it: its availability-parameter
// library, the predefined rules, the base banner rule and the handlers of each module's shown and
// hidden reports. The mediation, pacing and back-end work comes with the advertising module.
class AdvertisingManager : public General::Abstraction::IAdvertisingManager {
public:
    // Named availability rules by module and placement, highest priority first when asked.
    class AvailabilityParameters {
    public:
        void Add(General::Abstraction::AdAvailabilityParameter parameter) {
            items.push_back(std::move(parameter));
        }
        const std::vector<General::Abstraction::AdAvailabilityParameter>& Items() const { return items; }

    private:
        std::vector<General::Abstraction::AdAvailabilityParameter> items;
    };

    // The base banner rule for a placement.
    virtual bool IsBannerAvailable(const std::string& placement) = 0;

    AvailabilityParameters& AdAvailabilityParameters() { return availabilityParameters; }

    // Fills the library with the predefined rules (none in this base).
    virtual void FillPreDefinedAvailabilityParameters() {}
    virtual void Controller_OnAdShow(General::Abstraction::AdModule module,
                                     General::Abstraction::AdActionResultType result, float delay,
                                     const std::string& errorText, const std::string& adId,
                                     const std::string& placement) {
        (void)module, (void)result, (void)delay, (void)errorText, (void)adId, (void)placement;
    }
    virtual void Controller_OnAdHide(General::Abstraction::AdModule module,
                                     General::Abstraction::AdActionResultType result,
                                     const std::string& errorText, const std::string& adId) {
        (void)module, (void)result, (void)errorText, (void)adId;
    }

private:
    AvailabilityParameters availabilityParameters;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::AdvertisingManager, "Modules.Advertising", "AdvertisingManager",
                     Modules::General::Abstraction::IAdvertisingManager);
