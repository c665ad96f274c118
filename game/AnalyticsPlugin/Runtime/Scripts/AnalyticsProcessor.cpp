/*
 * Starts the analytics back-ends and passes events, conversions, impressions and user properties
 * on to them. InitializeService hooks a status handler and calls Initialize, which hands out the
 * install data, waits for the device id and then starts the group.
 * AvailableServices_OnCollectionChanged keeps a map from back-end class to instance under
 * mapMutex, and the sends read that map. An untyped send goes through FanOut to all entries, a
 * typed one through Find and CallOne to a single entry; both ask the sampling service first.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsProcessor.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/base/DateTime.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsLogMask.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonGameAnalyticsTracker.h"
#include "game/CairnetPlugin/Runtime/Storage/PersistentStorage.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventsSamplingService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"

namespace Modules::Analytics {

using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;
using General::Abstraction::IAnalyticsService;
using General::Abstraction::InitializationStatus;
using General::Abstraction::InstallData;
using General::Ioc::Type;
using Storage = Cairnet::Storage::PersistentStorage;

namespace {

// "MM/dd/yyyy HH:mm:ss" of the current UTC time.
std::string InstallDateNow() {
    return engine::DateTime::UtcNow().ToString("MM/dd/yyyy HH:mm:ss");
}

}  // namespace

// Reports through one of the two callbacks. Without settings it reports Failed at once and starts
// nothing; otherwise the handler below reports when the status arrives.
void AnalyticsProcessor::InitializeService(
    General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    const auto settings =
        General::Ioc::ServiceProviderExtension::GetService<General::Abstraction::IAnalyticsManagerSettings>(
            container);
    if (!settings) {
        engine::Log::Error("[AnalyticsProcessor] no analytics settings are registered");
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // The callbacks are taken out when used: the queue's callbacks may hold this processor, and a
    // handler kept by the processor must not keep them (and so the processor) alive.
    struct Callbacks {
        engine::Delegate<void()> complete;
        engine::Delegate<void(IInitializableService&, InitializationStatus)> error;
    };
    // Copies of the handler share this one object, so emptying it through one copy empties it for
    // all of them.
    auto pending = std::make_shared<Callbacks>(Callbacks{onCompleteCallback, onErrorCallback});
    initializedHandler =
        engine::Delegate<void(InitializationStatus)>([this, pending](InitializationStatus status) {
            // Unhooked before anything is reported, so a later status does not call back again.
            OnInitialized().Remove(initializedHandler);
            Callbacks callbacks = std::move(*pending);
            *pending = Callbacks{};
            if (status == InitializationStatus::Warning || status == InitializationStatus::Failed) {
                // A back-end that did not come up must not stop the game's start: the others work.
                if (status == InitializationStatus::Failed) {
                    engine::Log::Error("[AnalyticsProcessor] an analytics back-end failed to start");
                }
                // A Failed status is passed on as Warning: the queue hears that something went
                // wrong, but not that the start failed. Failed is reported by this method only for
                // missing settings.
                callbacks.error(*this, InitializationStatus::Warning);
            } else {
                callbacks.complete();
            }
        });
    // Hooked before Initialize: if the device id and the back-ends were ready at once, the status
    // could come before Initialize returns and would be missed.
    OnInitialized().Add(initializedHandler);
    Initialize(settings->Services());
}

void AnalyticsProcessor::Initialize(
    const std::vector<std::shared_ptr<IAnalyticsService>>& analyticsServices) {
    InstallData installData{Storage::Get(InstallUidKey), Storage::Get(InstallDateKey)};
    // The uid and the date are made as a pair: if either is missing, both are replaced, so a
    // stored uid with an empty date is not kept.
    if (installData.uid.empty() || installData.date.empty()) {
        installData.uid = engine::Guid::NewGuid().ToString("D");
        installData.date = InstallDateNow();
        // Both writes run before the test, so a failed first one does not skip the second. The
        // fresh values are used in this run even if storing them failed.
        const bool uidStored = Storage::Set(InstallUidKey, installData.uid);
        const bool dateStored = Storage::Set(InstallDateKey, installData.date);
        if (!uidStored || !dateStored) {
            engine::Log::Error(
                "[AnalyticsProcessor] the install record could not be stored; the next run makes a "
                "new one");
        }
    }
    // A uid of 36 characters appears only as hidden with its length, 36; the date is written out.
    General::CustomDebug::Log("Install Data: uid " + AnalyticsLogMask::Mask(installData.uid) + ", date " +
                              installData.date);
    for (const auto& service : analyticsServices) {
        if (service) {
            service->SetInstallData(installData);
        }
    }
    // A copy, because the callback may run after Initialize has returned, when the reference
    // parameter may be gone. The shared pointers in it also keep the back-ends alive until then.
    auto services = analyticsServices;
    General::DeviceInfo::RequestDeviceId([this, services](const std::string& deviceId) {
        ServiceArray group;
        for (const auto& service : services) {
            if (service) {
                service->SetDeviceId(deviceId);
                group.push_back(service);
            }
        }
        ServicesInitializer::Initialize(group);
    });
}

// The status is ignored, so the tracker starts even when back-ends failed. The flag is set before
// the call, which keeps a repeated or nested call from starting it twice.
void AnalyticsProcessor::AfterInitializationCallback(InitializationStatus status) {
    (void)status;
    if (trackerStarted) {
        return;
    }
    trackerStarted = true;
    CommonGameAnalyticsTracker::Initialize();
}

// Reads just the first item of a change, so it expects one service per notification. The key is
// the concrete class: adding a second instance of a class replaces the first in its old position,
// and removal goes by class too. Actions other than Add and Remove leave the map as it is.
void AnalyticsProcessor::AvailableServices_OnCollectionChanged(
    const void* sender, const General::NotifyCollectionChangedEventArgs& e) {
    (void)sender;
    std::lock_guard lock(mapMutex);
    if (e.Action == General::NotifyCollectionChangedAction::Add && !e.NewItems.empty()) {
        auto service = std::dynamic_pointer_cast<IAnalyticsService>(e.NewItems.front());
        // Services that are not analytics back-ends are skipped. As a result no entry holds a null
        // pointer, and FanOut can dereference without a test.
        if (!service) {
            return;
        }
        const Type type = Type::FromTypeInfo(typeid(*service));
        const auto it = std::find_if(availableAnalyticsServices.begin(), availableAnalyticsServices.end(),
                                     [&](const Entry& entry) { return entry.first == type; });
        if (it == availableAnalyticsServices.end()) {
            availableAnalyticsServices.emplace_back(type, std::move(service));
        } else {
            it->second = std::move(service);
        }
    } else if (e.Action == General::NotifyCollectionChangedAction::Remove && !e.OldItems.empty() &&
               e.OldItems.front()) {
        const auto& old = *e.OldItems.front();
        const Type type = Type::FromTypeInfo(typeid(old));
        availableAnalyticsServices.erase(
            std::remove_if(availableAnalyticsServices.begin(), availableAnalyticsServices.end(),
                           [&](const Entry& entry) { return entry.first == type; }),
            availableAnalyticsServices.end());
    }
}

// The copy lets back-ends be called without holding mapMutex, so a slow one does not block changes
// to the map. Its shared pointers keep a back-end alive if it is removed during the loop.
std::vector<AnalyticsProcessor::Entry> AnalyticsProcessor::Snapshot() const {
    std::lock_guard lock(mapMutex);
    return availableAnalyticsServices;
}

// Matches the exact class, so asking for a base class or the interface finds nothing.
std::shared_ptr<IAnalyticsService> AnalyticsProcessor::Find(Type serviceType) const {
    std::lock_guard lock(mapMutex);
    for (const auto& [type, service] : availableAnalyticsServices) {
        if (type == serviceType) {
            return service;
        }
    }
    return nullptr;
}

std::shared_ptr<IAnalyticsService> AnalyticsProcessor::GetService(Type serviceType) {
    auto service = Find(serviceType);
    if (!service) {
        General::CustomDebug::LogWarning("Service with type " + serviceType.Name() + " is empty");
    }
    return service;
}

// Uses Find rather than GetService, so that asking does not log a warning.
bool AnalyticsProcessor::HasService(Type serviceType) {
    return Find(serviceType) != nullptr;
}

std::string AnalyticsProcessor::ModuleName(const IAnalyticsService& service) {
    return Type::FromTypeInfo(typeid(service)).FullName();
}

// Answers yes unless the sampling service blocks this name for this module. No service, or
// blocking not enabled for the module, lets everything through. With a list of "a" and "b", "a" is
// refused while "ab" passes, as whole names are compared.
bool AnalyticsProcessor::IsEventSendingAvailable(const IAnalyticsService& service, const std::string& name) {
    if (!eventsSamplingService) {
        eventsSamplingService = General::Services::EventsSamplingService();
    }
    if (!eventsSamplingService) {
        return true;
    }
    const std::string moduleName = ModuleName(service);
    if (!eventsSamplingService->IsBlockingEventsEnabledForModule(moduleName)) {
        return true;
    }
    const auto blocked = eventsSamplingService->FindBlockedEventsListForModule(moduleName);
    return std::find(blocked.begin(), blocked.end(), name) == blocked.end();
}

// An exception from one back-end is logged and the loop goes on to the next. None reaches
// AnalyticsManager, which therefore does not replay a cached record to back-ends that already have
// it.
template <class Call>
void AnalyticsProcessor::FanOut(const std::string& name, Call&& call) {
    for (const auto& [type, service] : Snapshot()) {
        if (!IsEventSendingAvailable(*service, name)) {
            continue;
        }
        try {
            call(*service);
        } catch (const std::exception& error) {
            engine::Log::Error("[AnalyticsProcessor] " + type.Name() + " failed on " + name + ": " +
                               error.what());
        } catch (...) {
            engine::Log::Error("[AnalyticsProcessor] " + type.Name() + " failed on " + name);
        }
    }
}

namespace {

template <class Call>
void CallOne(IAnalyticsService& service, const Type& type, const std::string& name, Call&& call) {
    try {
        call(service);
    } catch (const std::exception& error) {
        engine::Log::Error("[AnalyticsProcessor] " + type.Name() + " failed on " + name + ": " +
                           error.what());
    } catch (...) {
        engine::Log::Error("[AnalyticsProcessor] " + type.Name() + " failed on " + name);
    }
}

}  // namespace

void AnalyticsProcessor::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    FanOut(eventName, [&](IAnalyticsService& service) { service.SendEvent(eventName, parameters); });
}

// A blocked event returns without an error, so AnalyticsManager counts it as sent and drops it
// from its cache instead of trying it again.
void AnalyticsProcessor::SendEvent(Type serviceType, const std::string& eventName,
                                   const EventParameters& parameters) {
    const auto service = Find(serviceType);
    if (service && !IsEventSendingAvailable(*service, eventName)) {
        return;
    }
    if (!service) {
        engine::Log::Error("Can't send event to service with type " + serviceType.Name() +
                           ". Service is not available");
        return;
    }
    CallOne(*service, serviceType, eventName,
            [&](IAnalyticsService& s) { s.SendEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendConversionEvent(const std::string& eventName,
                                             const ConversionParameters& parameters) {
    FanOut(eventName,
           [&](IAnalyticsService& service) { service.SendConversionEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendConversionEvent(Type serviceType, const std::string& eventName,
                                             const ConversionParameters& parameters) {
    const auto service = Find(serviceType);
    if (service && !IsEventSendingAvailable(*service, eventName)) {
        return;
    }
    // Returns normally after logging, so a caller that must know whether the back-end is there has
    // to ask HasService.
    if (!service) {
        engine::Log::Error("Can't send conversion event to service with type " + serviceType.Name() +
                           ". Service is not available");
        return;
    }
    CallOne(*service, serviceType, eventName,
            [&](IAnalyticsService& s) { s.SendConversionEvent(eventName, parameters); });
}

void AnalyticsProcessor::SendImpressionEvent(const std::string& eventName,
                                             const std::string& impressionJsonData,
                                             const std::string& adIdentifier, float revenue,
                                             const std::string& sessionId) {
    FanOut(eventName, [&](IAnalyticsService& service) {
        service.SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    });
}

void AnalyticsProcessor::SendImpressionEvent(Type serviceType, const std::string& eventName,
                                             const std::string& impressionJsonData,
                                             const std::string& adIdentifier, float revenue,
                                             const std::string& sessionId) {
    const auto service = Find(serviceType);
    if (service && !IsEventSendingAvailable(*service, eventName)) {
        return;
    }
    if (!service) {
        engine::Log::Error("Can't send impression event to service with type " + serviceType.Name() +
                           ". Service is not available");
        return;
    }
    CallOne(*service, serviceType, eventName, [&](IAnalyticsService& s) {
        s.SendImpressionEvent(eventName, impressionJsonData, adIdentifier, revenue, sessionId);
    });
}

void AnalyticsProcessor::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    FanOut(propertyName,
           [&](IAnalyticsService& service) { service.SetUserProperty(propertyName, propertyValue); });
}

void AnalyticsProcessor::SetUserProperty(Type serviceType, const std::string& propertyName,
                                         const std::string& propertyValue) {
    const auto service = Find(serviceType);
    // Property names are checked against the same blocked list as event names, so an entry there
    // stops a property of that name too.
    if (service && !IsEventSendingAvailable(*service, propertyName)) {
        return;
    }
    if (!service) {
        engine::Log::Error("Can't set property in service with type " + serviceType.Name() +
                           ". Service is not available");
        return;
    }
    CallOne(*service, serviceType, propertyName,
            [&](IAnalyticsService& s) { s.SetUserProperty(propertyName, propertyValue); });
}

}  // namespace Modules::Analytics
