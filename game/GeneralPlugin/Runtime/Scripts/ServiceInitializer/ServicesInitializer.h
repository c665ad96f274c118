#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Event.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializable.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IScheduler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/ServiceInitializer/NotifyCollectionChangedEventArgs.h"

namespace Modules::General {

// The base of SDK managers that own a group of back-end services (the ad manager, the analytics
// processor) and must know when the whole group is ready. It passes consent when no privacy manager
// is registered, starts the services one after another (on the calling thread, or on a worker
// thread for services that ask for it), keeps the set of available services, and when the last one
// has reported raises one group status on the main thread through the scheduler.
//
// Reports may arrive on any thread; the collections change only under the initializer's lock, and
// the change handler runs inside it. A service whose start-up throws counts as Failed. Destroy the
// initializer on the main thread; reports and worker results that arrive afterwards are ignored.
class ServicesInitializer {
public:
    virtual ~ServicesInitializer();
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;

    // Raised once per completed group, on the main thread: Success, Failed, or None for an empty array.
    engine::Event<Abstraction::InitializationStatus>& OnInitialized() noexcept { return onInitialized; }

protected:
    using ServiceArray = std::vector<std::shared_ptr<Abstraction::IInitializable>>;

    ServicesInitializer();

    // Starts the group and returns once it has to wait for a worker (or when every service is
    // synchronous); the rest continues on the main thread when it was started there.
    void Initialize(const ServiceArray& services);

    virtual void BeforeInitializationCallback(Abstraction::InitializationStatus status) { (void)status; }
    virtual void AfterInitializationCallback(Abstraction::InitializationStatus status) { (void)status; }
    // Every addition to and removal from the available set, inside the lock, on the reporting thread.
    virtual void AvailableServices_OnCollectionChanged(const void* sender,
                                                       const NotifyCollectionChangedEventArgs& e) {
        (void)sender;
        (void)e;
    }

    // A copy of the services that reported a usable status.
    ServiceArray AvailableServices() const;

private:
    struct Shared;
    struct Routine;

    static void Continue(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Routine>& routine);
    static void Resume(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Routine>& routine);
    static void InitializeOne(Shared& shared, Abstraction::IInitializable& service, bool mustSetConsent);
    static void HandleException(Shared& shared, const std::shared_ptr<Abstraction::IInitializable>& service,
                                const std::string& taskId, const std::exception_ptr& error);
    static void OnServiceInitialized(Shared& shared, Abstraction::IInitializable& service,
                                     Abstraction::InitializationStatus status);

    // Under the shared lock.
    void HandleReport(Abstraction::IInitializable& service, Abstraction::InitializationStatus status);
    void RemoveAvailable(const std::shared_ptr<Abstraction::IInitializable>& service);
    void Deliver(Abstraction::InitializationStatus status);

    engine::Event<Abstraction::InitializationStatus> onInitialized;
    std::shared_ptr<Shared> shared;
    ServiceArray initializingServices;
    ServiceArray availableServices;
    // Every service given a report subscription, so that it can be found by reference and released.
    ServiceArray subscribedServices;
    bool isAnyServiceInitializationFailed = false;
    std::shared_ptr<Abstraction::IScheduler> scheduler;
};

}  // namespace Modules::General
