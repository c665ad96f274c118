/*
 * Declares the one object through which callers reach the analytics back-ends. A send comes in two
 * shapes: without a `Type` it is meant for the whole set of started back-ends, with one it is
 * meant for the back-end stored under that class. Both shapes rest on a single list of type and
 * service pairs, which has its own mutex because start-up adds to it while senders read it. The
 * start-up half comes from ServicesInitializer, whose protected hooks are overridden here to learn
 * of new back-ends and of the group's result.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsProcessor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/Scripts/ServiceInitializer/ServicesInitializer.h"

namespace Modules::General::Abstraction {
// A forward declaration is enough here because the header only holds a shared_ptr to this class;
// code that calls its methods needs the full definition.
class IEventsSamplingService;
}

namespace Modules::Analytics {

// Owns the analytics back-ends: hands them the install record and the device id, starts them as one
// group, keeps those that came up (keyed by their class) and fans every call out to each of them
// that the event sampling lets through. A back-end that throws is logged and the others still get
// the call. Queue order 1; registered once its group has reported, then the common tracker starts.
class AnalyticsProcessor : public General::ServicesInitializer,
                           public General::Abstraction::IAnalyticsProcessor,
                           public General::Abstraction::IInitializableService {
public:
    static constexpr const char* InstallUidKey = "qh_uid";
    static constexpr const char* InstallDateKey = "qh_install_date";

    // Static, so the queue position can be read from the class before an instance exists. The
    // attribute carries the interface's type and not AnalyticsProcessor itself.
    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            1, General::Ioc::TypeOf<General::Abstraction::IAnalyticsProcessor>());
    }

    // A new processor holds no back-ends and no sampling service; the list is empty and the
    // pointer is null until start-up has run.
    AnalyticsProcessor() = default;

    // The qualified call picks the base's version and so does not recurse into this override. The
    // event is passed on by reference, so a handler added through either base lands on the same
    // event.
    engine::Event<General::Abstraction::InitializationStatus>& OnInitialized() override {
        return ServicesInitializer::OnInitialized();
    }

    // The outcome arrives through the two delegates, so a return from this call does not mean that
    // the back-ends are up.
    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    void Initialize(const std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>>&
                        analyticsServices) override;
    // Overriding a name in this class hides the base's other overloads of it; the using
    // declarations below bring them back for callers that hold an AnalyticsProcessor.
    std::shared_ptr<General::Abstraction::IAnalyticsService> GetService(
        General::Ioc::Type serviceType) override;
    bool HasService(General::Ioc::Type serviceType) override;
    using IAnalyticsProcessor::GetService;
    using IAnalyticsProcessor::HasService;

    void SendEvent(const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(General::Ioc::Type serviceType, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendConversionEvent(General::Ioc::Type serviceType, const std::string& eventName,
                             const General::Abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override;
    void SendImpressionEvent(General::Ioc::Type serviceType, const std::string& eventName,
                             const std::string& impressionJsonData, const std::string& adIdentifier,
                             float revenue, const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(General::Ioc::Type serviceType, const std::string& propertyName,
                         const std::string& propertyValue) override;

    // The module name the sampling knows a back-end by: its class's full name.
    static std::string ModuleName(const General::Abstraction::IAnalyticsService& service);

protected:
    void AfterInitializationCallback(General::Abstraction::InitializationStatus status) override;
    void AvailableServices_OnCollectionChanged(const void* sender,
                                               const General::NotifyCollectionChangedEventArgs& e) override;

private:
    using Entry = std::pair<General::Ioc::Type, std::shared_ptr<General::Abstraction::IAnalyticsService>>;

    // Returns the list by value. The caller can walk its copy while the member changes, and the
    // shared pointers in the copy keep each service alive for that long.
    std::vector<Entry> Snapshot() const;
    std::shared_ptr<General::Abstraction::IAnalyticsService> Find(General::Ioc::Type serviceType) const;
    bool IsEventSendingAvailable(const General::Abstraction::IAnalyticsService& service,
                                 const std::string& name);
    // One template serves the different kinds of send: `name` is what the sampling is asked about,
    // `call` is what is done with a back-end. It has no body here, so it can only be used where
    // its definition is visible.
    template <class Call>
    void FanOut(const std::string& name, Call&& call);

    // Mutable so that the const look-ups, Snapshot and Find, can lock it too.
    mutable std::mutex mapMutex;
    // A vector keeps the back-ends in the order they were added, but does not itself stop the same
    // type from being entered twice.
    std::vector<Entry> availableAnalyticsServices;
    std::shared_ptr<General::Abstraction::IEventsSamplingService> eventsSamplingService;
    bool trackerStarted = false;
    engine::Delegate<void(General::Abstraction::InitializationStatus)> initializedHandler;
};

}  // namespace Modules::Analytics

// Stands outside the namespace and so needs full names. Of the three bases only the two interfaces
// are listed.
ENGINE_REGISTER_TYPE(Modules::Analytics::AnalyticsProcessor, "Modules.Analytics", "AnalyticsProcessor",
                     Modules::General::Abstraction::IAnalyticsProcessor,
                     Modules::General::Abstraction::IInitializableService);
