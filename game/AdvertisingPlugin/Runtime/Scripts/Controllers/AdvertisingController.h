/*
 * Provides the shared base for the ad formats, with T as the module type of one format. Initialize
 * subscribes to the services that offer a T, but a service becomes selectable only after it
 * reports a successful start, and it is added on the main thread. Module events then pass through
 * the tracker and the log, and most go on to the controller's own events. A derived class picks a
 * service with ChooseService and leaves the caller's callback in advertisingResultCallback, which
 * a failed show or a hide uses up through Answer. The destructor undoes the subscriptions, since
 * the handlers point back to the controller.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Thread.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Analytics/AdAnalyticsTracker.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Controllers/AdvertisingServiceInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::Advertising {

// The controller of one ad format: the started services that offer it (in the order they reported
// their start), the showing state and the caller's callback of the current show. It relays the
// module events to the tracker and, through its own events, to the ad manager.
template <class T>
class AdvertisingController {
public:
    using Service = General::Abstraction::IAdvertisingService;
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ResultCallback = engine::Delegate<void(Result)>;
    using Info = AdvertisingServiceInfo<T>;
    // Shows, clicks and responses of the service with this name are not sent to the tracker by
    // this class; its expiries, requests and impressions are.
    static constexpr const char* CrossPromoServiceName = "crosspromo";

    // Keeps a reference and not a copy, so later errors are visible here and the map must outlive
    // the controller.
    explicit AdvertisingController(const std::map<AdModule, std::string>& lastAdRequestErrors)
        : lastErrors(lastAdRequestErrors) {}
    virtual ~AdvertisingController() {
        *alive = false;
        // The alive flag is already false at this point, so an append still queued for the main
        // thread returns before it touches the destroyed controller.
        for (auto& unsubscribe : unsubscribers) {
            unsubscribe();
        }
    }
    // The subscribed handlers capture this, and a copy would also carry unsubscribers that belong
    // to the original, so copying is ruled out.
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;

    engine::Event<AdModule, int, Result, const std::string&, const std::string&, const std::string&>
        OnAdRespond;
    engine::Event<AdModule, const std::string&, const std::string&> OnAdRequested;
    engine::Event<AdModule, Result, int, const std::string&, const std::string&, const std::string&> OnAdShow;
    engine::Event<AdModule, Result, const std::string&, const std::string&> OnAdHide;
    engine::Event<AdModule, const std::string&, const std::string&> OnAdClick;

    // This class only clears the flag, on a show error and on hide; setting it to true is left to
    // other code.
    bool IsShowing = false;
    const std::string& AdvertisingPlacement() const noexcept { return advertisingPlacement; }
    // The placement is read when an event arrives, not when the show began. If it is "A" at the
    // show and is set to "B" before the click, the click is reported under "B".
    void SetAdvertisingPlacement(const std::string& value) { advertisingPlacement = value; }
    const std::vector<Info>& ServiceInfos() const noexcept { return advertisingServiceInfos; }

    void Initialize(const std::vector<std::shared_ptr<Service>>& advertisingServices,
                    AdAnalyticsTracker* tracker) {
        // Not owned. It may be null, in which case the sends are skipped; otherwise it must
        // outlive the controller.
        analyticsTracker = tracker;
        for (const auto& service : advertisingServices) {
            // A service without a module of type T gets no subscription at all and so can never
            // enter the list.
            auto module = FirstModule(*service);
            if (!module) {
                continue;
            }
            auto handler = service->OnServiceInitialized().Add(
                [this, service](General::Abstraction::IInitializable&,
                                General::Abstraction::InitializationStatus status) {
                    OnServiceStarted(service, status);
                });
            // Kept under the service's address so that OnServiceStarted can find the handler and
            // remove it.
            startHandlers[service.get()] = handler;
            // The closure shares ownership of the service, so the service still exists when the
            // destructor removes the handler.
            unsubscribers.push_back([service, handler] { service->OnServiceInitialized().Remove(handler); });
            // Module events are followed from now on, before the service has started; until it is
            // listed, FindInfo returns null for it.
            SubscribeOnServiceEvents(module);
        }
    }

protected:
    // Names the format for LastLoadError and the availability report. The event handlers use the
    // module passed with the event instead. Being pure virtual, it must not be reached from this
    // class's constructor or destructor.
    virtual AdModule Module() const = 0;

    // The info of the first service whose module has an ad ready, else the last asked (none when
    // there is no service).
    template <class Ready>
    const Info* ChooseService(Ready&& ready) const {
        // The result points into advertisingServiceInfos, so it must not be kept across the start
        // of another service, which may reallocate the vector.
        const Info* chosen = nullptr;
        for (const auto& info : advertisingServiceInfos) {
            // Set before the check so that a fallback remains. With A, B and C where only B is
            // ready, B is returned and C is not asked; with none ready, C is returned. A non-null
            // result therefore does not prove that an ad is ready.
            chosen = &info;
            if (ready(*info.controlledElement)) {
                break;
            }
        }
        return chosen;
    }

    std::string LastLoadError() const {
        // A module may have no entry in the map; that reads as an empty error, the same as an
        // entry with no text.
        const auto found = lastErrors.find(Module());
        return found == lastErrors.end() ? std::string() : found->second;
    }

    void SendAdAvailabilityCheck(const std::string& placement, bool isAdAvailable, const Info* serviceInfo,
                                 const std::string& errorDescription) {
        // The report names a service, so nothing is sent when ChooseService found none.
        if (serviceInfo && analyticsTracker) {
            analyticsTracker->SendAdAvailabilityCheck(*serviceInfo->advertisingService, Module(),
                                                      isAdAvailable, placement, errorDescription);
        }
    }

    void Answer(Result result) {
        // The callback is taken out before it runs, so it can start another show and store a new
        // callback without losing it. It also answers once: after a failed show, a later hide
        // finds the slot empty.
        auto callback = std::move(advertisingResultCallback);
        // A moved-from delegate is not certain to be empty, hence the explicit reset.
        advertisingResultCallback = {};
        if (callback) {
            callback(result);
        }
    }

    virtual void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
        const auto name = service->ServiceName();
        if (name != CrossPromoServiceName && analyticsTracker) {
            analyticsTracker->SendAdShow(*service, module, result, delay, errorDescription, adIdentifier,
                                         advertisingPlacement);
        }
        // Only an error ends the show here. With another result this method leaves the callback
        // stored, and the hide handler answers it later. On an error the caller's callback runs
        // before the OnAdShow event.
        if (result == Result::Error) {
            IsShowing = false;
            Answer(Result::Error);
        }
        General::CustomDebug::Log("On " + name + " AdShow: AdType = " + AdModuleName(module) +
                                  "; AdId = " + adIdentifier + "; Result = " + AdResultName(result) +
                                  "; Error: " + errorDescription + "; Delay = " + std::to_string(delay));
        OnAdShow.Invoke(module, result, delay, errorDescription, adIdentifier, advertisingPlacement);
    }

    std::vector<Info> advertisingServiceInfos;
    AdAnalyticsTracker* analyticsTracker = nullptr;
    // Reported as the placement until SetAdvertisingPlacement is called.
    std::string advertisingPlacement = "EMPTY_PLACEMENT";
    // A single slot: storing a new callback while one is pending drops the old one unanswered.
    ResultCallback advertisingResultCallback;

private:
    // The cast gives null for modules of other formats, and the first match wins. Initialize uses
    // this for the subscriptions and OnServiceStarted for the listed info, so both calls must find
    // the same module, or events and shows would concern different ones.
    static std::shared_ptr<T> FirstModule(const Service& service) {
        for (const auto& module : service.SupportedAdsModules()) {
            if (auto typed = std::dynamic_pointer_cast<T>(module)) {
                return typed;
            }
        }
        return nullptr;
    }

    // A start report may come from a worker: the list is changed on the main thread only.
    void OnServiceStarted(const std::shared_ptr<Service>& service,
                          General::Abstraction::InitializationStatus status) {
        // After a failed start the handler stays subscribed, so a later report of success can
        // still list the service.
        if (status != General::Abstraction::InitializationStatus::Success) {
            return;
        }
        // Copies the shared flag, which therefore outlives the controller; it must be checked
        // before anything reached through this.
        auto append = [this, service, alive = alive] {
            if (!*alive) {
                return;
            }
            const auto handler = startHandlers.find(service.get());
            if (handler != startHandlers.end()) {
                // From here on, further start reports of this service no longer reach the
                // controller.
                service->OnServiceInitialized().Remove(handler->second);
                startHandlers.erase(handler);
            }
            // Appending sets the priority, because ChooseService asks from the front. If A was
            // passed first but B starts first, the list is B, A and B is asked first.
            advertisingServiceInfos.push_back(Info{service, FirstModule(*service), {}});
        };
        // On the main thread the service is listed before the report returns; from another thread
        // it appears only once the scheduler runs the call.
        if (engine::Thread::IsMainThread()) {
            append();
        } else {
            General::Scheduler::Instance()->CallMethodFromMainThread(alive.get(), append);
        }
    }

    Info* FindInfo(Service* service) {
        for (auto& info : advertisingServiceInfos) {
            if (info.advertisingService.get() == service) {
                return &info;
            }
        }
        return nullptr;
    }

    void SubscribeOnServiceEvents(const std::shared_ptr<T>& module) {
        using General::CustomDebug;
        auto click =
            module->OnAdClick().Add([this](Service* service, AdModule adModule, const std::string& id) {
                if (service->ServiceName() != CrossPromoServiceName && analyticsTracker) {
                    analyticsTracker->SendAdClick(*service, adModule, id, advertisingPlacement);
                }
                CustomDebug::Log("On " + service->ServiceName() +
                                 " AdClick: AdType = " + AdModuleName(adModule) + "; AdId = " + id + ";");
                OnAdClick.Invoke(adModule, id, advertisingPlacement);
            });
        auto show =
            module->OnAdShow().Add([this](Service* service, AdModule adModule, Result result, int delay,
                                          const std::string& error, const std::string& id) {
                // Goes through the virtual method, so a derived controller can change how a show
                // is handled without subscribing again.
                AdvertisingService_OnAdShow(service, adModule, result, delay, error, id);
            });
        auto hide = module->OnAdHide().Add([this](Service* service, AdModule adModule, Result result,
                                                  const std::string& error, const std::string& id) {
            // Cleared before the event and the callback, so code that starts the next show from
            // either one does not see the old show as running.
            IsShowing = false;
            CustomDebug::Log("On " + service->ServiceName() + " AdHide: AdType = " + AdModuleName(adModule) +
                             "; AdId = " + id + "; Result = " + AdResultName(result) + "; Error: " + error +
                             ";");
            // On hide the event's subscribers are told first and the caller's callback last, the
            // reverse of a failed show.
            OnAdHide.Invoke(adModule, result, error, id);
            Answer(result);
        });
        // An expiry is only tracked and logged: it raises no controller event and leaves the
        // showing state and the stored callback alone.
        auto expire = module->OnAdExpire().Add(
            [this](Service* service, AdModule adModule, int delay, const std::string& id) {
                if (analyticsTracker) {
                    analyticsTracker->SendAdExpire(*service, adModule, delay, id);
                }
                CustomDebug::Log("On " + service->ServiceName() +
                                 " AdExpire: AdType = " + AdModuleName(adModule) + "; AdId = " + id +
                                 "; Delay = " + std::to_string(delay));
            });
        auto requested =
            module->OnAdRequested().Add([this](Service* service, AdModule adModule, const std::string& id) {
                if (analyticsTracker) {
                    analyticsTracker->SendAdRequested(*service, adModule, id);
                }
                CustomDebug::Log("On " + service->ServiceName() +
                                 " AdRequested: AdType = " + AdModuleName(adModule) + "; AdId = " + id);
                OnAdRequested.Invoke(adModule, id, advertisingPlacement);
            });
        auto respond = module->OnAdRespond().Add([this](Service* service, AdModule adModule, int delay,
                                                        Result result, const std::string& error,
                                                        const std::string& id, const std::string& network) {
            // The id is replaced only on success. After a success with "u1" and an error with
            // "u2", the info still holds "u1". A service that is not listed yet has no info to
            // update.
            if (result == Result::Success) {
                if (auto* info = FindInfo(service)) {
                    info->unitId = id;
                }
            }
            // The network name is not part of the tracker call; it goes out only with the
            // OnAdRespond event below.
            if (service->ServiceName() != CrossPromoServiceName && analyticsTracker) {
                analyticsTracker->SendAdRespond(*service, adModule, delay, result, error, id);
            }
            CustomDebug::Log("On " + service->ServiceName() +
                             " AdRespond: AdType = " + AdModuleName(adModule) + "; AdId = " + id +
                             "; Result = " + AdResultName(result) + "; Error: " + error +
                             "; Delay = " + std::to_string(delay));
            OnAdRespond.Invoke(adModule, delay, result, error, id, network);
        });
        // The payload and the revenue go to the tracker alone; the log line leaves them out and no
        // controller event is raised.
        auto impression = module->OnImpressionDataReceive().Add([this](Service* service, AdModule adModule,
                                                                       const std::string& json,
                                                                       const std::string& id, float revenue) {
            if (analyticsTracker) {
                analyticsTracker->SendImpressionDataReceive(*service, adModule, json, id, revenue);
            }
            CustomDebug::Log("On " + service->ServiceName() + " ImpressionDataReceive: AdType = " +
                             AdModuleName(adModule) + "; AdId = " + id + ";");
        });
        // One entry undoes the seven subscriptions of this module and holds the module alive until
        // then. A new subscription above needs a matching Remove here.
        unsubscribers.push_back([module, click, show, hide, expire, requested, respond, impression] {
            module->OnAdClick().Remove(click);
            module->OnAdShow().Remove(show);
            module->OnAdHide().Remove(hide);
            module->OnAdExpire().Remove(expire);
            module->OnAdRequested().Remove(requested);
            module->OnAdRespond().Remove(respond);
            module->OnImpressionDataReceive().Remove(impression);
        });
    }

    const std::map<AdModule, std::string>& lastErrors;
    // Holds entries for services that have not yet been listed; the raw pointer serves only as a
    // lookup key.
    std::map<Service*, engine::Delegate<void(General::Abstraction::IInitializable&,
                                             General::Abstraction::InitializationStatus)>>
        startHandlers;
    std::vector<std::function<void()>> unsubscribers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Modules::Advertising
