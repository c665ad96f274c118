/*
 * Carries ad news from a service's format code to its subscribers. Listeners attach through the On
 * accessors, which hand out the stored events by reference, and the ad code reports through the
 * matching Invoke_ methods. The service given at construction and the Module() of the concrete
 * class go out with the news, so one handler can serve several services and formats and still tell
 * them apart. Nothing is queued here: a raiser goes straight to its event.
 */
#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventAds.h"

namespace Modules::Advertising {

// The seven ad events of one format of one ad service. Every raiser passes the owning service and
// the format (read through the virtual getter) in front of its own arguments.
class EventAdsImplementor : public General::Abstraction::IEventAds {
public:
    using Service = General::Abstraction::IAdvertisingService;
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;

    // The pointer is kept as given, neither checked for null nor deleted here, so the service has
    // to outlive the last event raised with it.
    explicit EventAdsImplementor(Service* service) : advertisingService(service) {}

    // Read anew at each raise, so the override decides which format the listeners see. It has no
    // body here, so events must not be raised from this class's constructor or destructor.
    virtual AdModule Module() const = 0;
    Service* AdvertisingService() const noexcept { return advertisingService; }

    engine::Event<Service*, AdModule, const std::string&, const std::string&, float>&
    OnImpressionDataReceive() override {
        return onImpressionDataReceive;
    }
    engine::Event<Service*, AdModule, const std::string&>& OnAdRequested() override { return onAdRequested; }
    // The delay comes before the result here, while OnAdShow has the result first, so a handler
    // written for one does not fit the other.
    engine::Event<Service*, AdModule, int, Result, const std::string&, const std::string&,
                  const std::string&>&
    OnAdRespond() override {
        return onAdRespond;
    }
    engine::Event<Service*, AdModule, Result, int, const std::string&, const std::string&>& OnAdShow()
        override {
        return onAdShow;
    }
    engine::Event<Service*, AdModule, Result, const std::string&, const std::string&>& OnAdHide() override {
        return onAdHide;
    }
    engine::Event<Service*, AdModule, const std::string&>& OnAdClick() override { return onAdClick; }
    engine::Event<Service*, AdModule, int, const std::string&>& OnAdExpire() override { return onAdExpire; }

    // Final, like the request, click and expiry raisers: a subclass cannot change or hold back
    // these reports.
    void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                        const std::string& adIdentifier, float revenue) final {
        onImpressionDataReceive.Invoke(advertisingService, Module(), impressionJsonData, adIdentifier,
                                       revenue);
    }
    void Invoke_OnAdRequested(const std::string& adIdentifier) final {
        onAdRequested.Invoke(advertisingService, Module(), adIdentifier);
    }
    // Open to overriding, as are the show and hide raisers. An override has to call this version,
    // or invoke the event through its accessor, for subscribers to hear of the response.
    void Invoke_OnAdRespond(int delay, Result responseResultType, const std::string& errorDescription,
                            const std::string& adIdentifier, const std::string& networkName) override {
        onAdRespond.Invoke(advertisingService, Module(), delay, responseResultType, errorDescription,
                           adIdentifier, networkName);
    }
    void Invoke_OnAdShow(Result responseResultType, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override {
        onAdShow.Invoke(advertisingService, Module(), responseResultType, delay, errorDescription,
                        adIdentifier);
    }
    void Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                         const std::string& adIdentifier) override {
        onAdHide.Invoke(advertisingService, Module(), responseResultType, errorDescription, adIdentifier);
    }
    void Invoke_OnAdClick(const std::string& adIdentifier) final {
        onAdClick.Invoke(advertisingService, Module(), adIdentifier);
    }
    void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) final {
        onAdExpire.Invoke(advertisingService, Module(), delay, adIdentifier);
    }

private:
    Service* advertisingService;
    // The argument list of each event is repeated in its accessor, which in turn overrides one of
    // IEventAds, so a change has to be made in all of these together.
    engine::Event<Service*, AdModule, const std::string&, const std::string&, float> onImpressionDataReceive;
    engine::Event<Service*, AdModule, const std::string&> onAdRequested;
    engine::Event<Service*, AdModule, int, Result, const std::string&, const std::string&, const std::string&>
        onAdRespond;
    engine::Event<Service*, AdModule, Result, int, const std::string&, const std::string&> onAdShow;
    engine::Event<Service*, AdModule, Result, const std::string&, const std::string&> onAdHide;
    engine::Event<Service*, AdModule, const std::string&> onAdClick;
    engine::Event<Service*, AdModule, int, const std::string&> onAdExpire;
};

}  // namespace Modules::Advertising
