/*
 * Pairs seven ad events with seven Invoke_ methods that raise them. The code that runs an ad
 * format reports through the Invoke_ methods, and listeners subscribe to the events. Reporters do
 * not pass the service or module, because the implementation puts its own in front.
 */
#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"

namespace Modules::General::Abstraction {

class IAdvertisingService;

// The event hub of one ad format of one network. The raising operations fire the matching
// event with the format's own service and module in front.
class IEventAds {
public:
    virtual ~IEventAds() = default;

    // The service arrives as a raw pointer, which gives the listener no share in its ownership.
    // This holds for the other events too.
    virtual engine::Event<IAdvertisingService*, AdModule, const std::string&, const std::string&, float>&
    OnImpressionDataReceive() = 0;
    virtual engine::Event<IAdvertisingService*, AdModule, const std::string&>& OnAdRequested() = 0;
    // The delay comes before the result here, but after it in OnAdShow, so a handler for one does
    // not fit the other.
    virtual engine::Event<IAdvertisingService*, AdModule, int, AdActionResultType, const std::string&,
                          const std::string&, const std::string&>&
    OnAdRespond() = 0;
    virtual engine::Event<IAdvertisingService*, AdModule, AdActionResultType, int, const std::string&,
                          const std::string&>&
    OnAdShow() = 0;
    virtual engine::Event<IAdvertisingService*, AdModule, AdActionResultType, const std::string&,
                          const std::string&>&
    OnAdHide() = 0;
    virtual engine::Event<IAdvertisingService*, AdModule, const std::string&>& OnAdClick() = 0;
    virtual engine::Event<IAdvertisingService*, AdModule, int, const std::string&>& OnAdExpire() = 0;

    virtual void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                const std::string& adIdentifier, float revenue) = 0;
    virtual void Invoke_OnAdRequested(const std::string& adIdentifier) = 0;
    // With a delay of 3, listeners of OnAdRespond get the service, the module, 3, the result, the
    // error text, the ad identifier and the network name, in that order.
    virtual void Invoke_OnAdRespond(int delay, AdActionResultType responseResultType,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& networkName) = 0;
    // Both strings have the same type, so swapping the error text and the identifier would still
    // compile.
    virtual void Invoke_OnAdShow(AdActionResultType responseResultType, int delay,
                                 const std::string& errorDescription, const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdClick(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IEventAds, "Modules.General.Abstraction", "IEventAds");
