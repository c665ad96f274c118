/*
 * Starts a group of services in order and turns their reports into a set of available services and
 * one group status. Continue walks a Routine, running synchronous services in place and handing an
 * asynchronous one to a detached thread, after which Resume takes the walk up again. Reports reach
 * HandleReport, which shrinks initializingServices and schedules Deliver once that list is empty.
 * Handlers and workers hold the Shared block instead of the initializer, and its owner pointer
 * tells them whether the initializer still exists.
 */
#include "game/GeneralPlugin/Runtime/Scripts/ServiceInitializer/ServicesInitializer.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Thread.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::General {

using Abstraction::IInitializable;
using Abstraction::InitializationStatus;

// What outlives the initializer while workers and services still hold on to it: the lock, the
// owner (cleared when it is destroyed) and the one report handler every service is subscribed with.
struct ServicesInitializer::Shared {
    // Recursive because the collection-change handler runs with the lock held, and an override
    // that calls AvailableServices locks it again on the same thread.
    std::recursive_mutex lock;
    ServicesInitializer* owner = nullptr;
    engine::Delegate<void(IInitializable&, InitializationStatus)> handler;
};

// One group being started: the services still to start and where to go on after a worker.
struct ServicesInitializer::Routine {
    ServiceArray services;
    std::size_t next = 0;
    bool mustSetConsent = false;
    bool continueOnMainThread = false;
};

namespace {

// Numbers workers across all initializers, for the log text alone; the first worker gets 1.
std::atomic<int> taskIds{0};

const char* StatusName(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::None:
            return "None";
        case InitializationStatus::Success:
            return "Success";
        case InitializationStatus::Failed:
            return "Failed";
        case InitializationStatus::Warning:
            return "Warning";
        case InitializationStatus::Skipped:
            return "Skipped";
    }
    return "Unknown";
}

// Compares addresses, so two separate services of the same class count as different.
bool Contains(const std::vector<std::shared_ptr<IInitializable>>& list, const IInitializable* service) {
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == service; });
}

}  // namespace

ServicesInitializer::ServicesInitializer() : shared(std::make_shared<Shared>()) {
    shared->owner = this;
    // Shared owns the handler, so capturing a strong pointer here would form a cycle and Shared
    // would never be freed.
    std::weak_ptr<Shared> weak = shared;
    shared->handler = [weak](IInitializable& service, InitializationStatus status) {
        if (auto alive = weak.lock()) {
            OnServiceInitialized(*alive, service, status);
        }
    };
}

ServicesInitializer::~ServicesInitializer() {
    ServiceArray subscribed;
    std::shared_ptr<Abstraction::IScheduler> delivery;
    {
        // Clearing the owner first makes a report that arrives during the unsubscribing below find
        // nobody to act on. The list is swapped out so that the services' events are touched after
        // the lock is released.
        std::lock_guard lock(shared->lock);
        shared->owner = nullptr;
        subscribed.swap(subscribedServices);
        delivery = scheduler;
    }
    for (const auto& service : subscribed) {
        service->OnServiceInitialized().Remove(shared->handler);
    }
    // Drops calls still scheduled for this object. The scheduler is null if no non-empty group was
    // ever started.
    if (delivery) {
        delivery->UnscheduleAllMethodForTarget(this);
    }
}

ServicesInitializer::ServiceArray ServicesInitializer::AvailableServices() const {
    std::lock_guard lock(shared->lock);
    return availableServices;
}

void ServicesInitializer::Initialize(const ServiceArray& services) {
    // With no report to wait for, the status is raised before Initialize returns, and
    // AfterInitializationCallback is not run.
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        onInitialized.Invoke(InitializationStatus::None);
        return;
    }
    auto routine = std::make_shared<Routine>();
    {
        std::lock_guard lock(shared->lock);
        // The whole group is listed before the first start; otherwise a service that reports at
        // once would empty the list and complete the group early. Null entries and services
        // already being initialized are passed over, so [A, B, A] starts A once.
        for (const auto& service : services) {
            if (service && !Contains(initializingServices, service.get())) {
                routine->services.push_back(service);
                initializingServices.push_back(service);
            }
        }
        // Taken here, on the starting thread, so that no report thread has to create one.
        if (!scheduler) {
            scheduler = Scheduler::Instance();
        }
    }
    // Decided once for the group, so a privacy manager registered during the walk does not change
    // it.
    routine->mustSetConsent = Services::PrivacyManager() == nullptr;
    routine->continueOnMainThread = engine::Thread::IsMainThread();
    Continue(shared, routine);
}

// Starts services until the group ends or one needs a worker. For A synchronous, B asynchronous
// and C, it runs A, starts B's thread and returns; C starts when B's Initialize has returned,
// whether or not B has reported by then.
void ServicesInitializer::Continue(const std::shared_ptr<Shared>& shared,
                                   const std::shared_ptr<Routine>& routine) {
    while (routine->next < routine->services.size()) {
        // The index moves on before the start, so a resumed walk begins with the following service
        // even if this one throws.
        const auto service = routine->services[routine->next++];
        if (!service->IsAsyncInitializationEnabled()) {
            try {
                InitializeOne(*shared, *service, routine->mustSetConsent);
            } catch (...) {
                HandleException(*shared, service, std::string(), std::current_exception());
            }
            continue;
        }
        try {
            // Runs on the walking thread, before the worker exists. If it throws, the service
            // counts as Failed, no worker is started and the walk goes on.
            service->PreInitialize();
        } catch (...) {
            HandleException(*shared, service, std::string(), std::current_exception());
            continue;
        }
        const int taskId = ++taskIds;
        // The thread is detached, so it holds its own shared pointers to all it uses and can
        // finish after the initializer is gone.
        std::thread([shared, routine, service, taskId] {
            try {
                InitializeOne(*shared, *service, routine->mustSetConsent);
            } catch (...) {
                HandleException(*shared, service, std::to_string(taskId), std::current_exception());
            }
            Resume(shared, routine);
        }).detach();
        return;
    }
}

void ServicesInitializer::Resume(const std::shared_ptr<Shared>& shared,
                                 const std::shared_ptr<Routine>& routine) {
    // A group started off the main thread simply goes on in the worker that has just finished.
    if (!routine->continueOnMainThread) {
        Continue(shared, routine);
        return;
    }
    // Held across the scheduling call so that the destructor cannot clear the owner between the
    // check and the use.
    std::lock_guard lock(shared->lock);
    ServicesInitializer* owner = shared->owner;
    if (owner == nullptr) {
        return;
    }
    owner->scheduler->CallMethodFromMainThread(owner, [shared, routine] {
        // Checked again because the initializer may be destroyed before this call runs. No lock is
        // taken: both this call and the destruction belong on the main thread.
        if (shared->owner != nullptr) {
            Continue(shared, routine);
        }
    });
}

void ServicesInitializer::InitializeOne(Shared& shared, IInitializable& service, bool mustSetConsent) {
    // Consent has to reach the service before its Initialize runs.
    if (mustSetConsent) {
        service.SetUserConsent(true);
    }
    {
        // The subscription comes before Initialize because a service may report from inside that
        // call. The lock ends with this block, so a slow start does not hold up reports from other
        // threads. If the owner is gone, the service is not started.
        std::lock_guard lock(shared.lock);
        ServicesInitializer* owner = shared.owner;
        if (owner == nullptr) {
            return;
        }
        // A group started again does not subscribe a second time.
        if (!service.OnServiceInitialized().Contains(shared.handler)) {
            service.OnServiceInitialized().Add(shared.handler);
        }
        if (!Contains(owner->subscribedServices, &service)) {
            // Just a reference is at hand, so the owning pointer is taken from
            // initializingServices. Keeping it in subscribedServices holds the service alive until
            // the destructor unsubscribes it.
            const auto found =
                std::find_if(owner->initializingServices.begin(), owner->initializingServices.end(),
                             [&](const auto& item) { return item.get() == &service; });
            if (found != owner->initializingServices.end()) {
                owner->subscribedServices.push_back(*found);
            }
        }
    }
    service.Initialize();
}

// Logs the error and reports Failed on the service's behalf, so that the group can still complete.
// `taskId` is empty when the error was raised on the walking thread.
void ServicesInitializer::HandleException(Shared& shared, const std::shared_ptr<IInitializable>& service,
                                          const std::string& taskId, const std::exception_ptr& error) {
    CustomDebug::Log("Task " + taskId + " Exception Message" + " " + engine::ExceptionMessage(error) +
                     "with StackTrace ");
    std::lock_guard lock(shared.lock);
    ServicesInitializer* owner = shared.owner;
    // A service that already reported before it threw keeps its report.
    if (owner != nullptr && Contains(owner->initializingServices, service.get())) {
        owner->HandleReport(*service, InitializationStatus::Failed);
    }
}

void ServicesInitializer::OnServiceInitialized(Shared& shared, IInitializable& service,
                                               InitializationStatus status) {
    std::lock_guard lock(shared.lock);
    if (shared.owner != nullptr) {
        shared.owner->HandleReport(service, status);
    }
}

void ServicesInitializer::HandleReport(IInitializable& service, InitializationStatus status) {
    // A report carries a reference, so the owning pointer is searched for in all three lists. That
    // way a service that has already reported is still recognized, for example when an available
    // one fails later, and `reporter` keeps it alive while the lists change.
    std::shared_ptr<IInitializable> reporter;
    for (const ServiceArray* list : {&initializingServices, &subscribedServices, &availableServices}) {
        for (const auto& item : *list) {
            if (item.get() == &service) {
                reporter = item;
            }
        }
    }
    if (!reporter) {
        return;  // not a service of this initializer
    }
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        CustomDebug::LogError(std::string("Service ") + Ioc::Type::FromTypeInfo(typeid(service)).FullName() +
                              " initialized " + "with status " + StatusName(status));
        RemoveAvailable(reporter);
    } else if (status == InitializationStatus::Skipped) {
        // Skipping takes the service out of the available set but does not fail the group: Success
        // and Skipped together give Success.
        RemoveAvailable(reporter);
    } else {
        // None, Success and Warning all make the service available.
        availableServices.push_back(reporter);
        AvailableServices_OnCollectionChanged(&availableServices,
                                              {NotifyCollectionChangedAction::Add, {reporter}, {}});
    }
    // Done after the change handler has run, so the available set is up to date before the group
    // can complete.
    std::erase_if(initializingServices, [&](const auto& item) { return item.get() == &service; });
    if (!initializingServices.empty()) {
        return;
    }
    // One failure decides the group: Success, Warning and Failed give Failed.
    const InitializationStatus groupStatus =
        isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success;
    std::weak_ptr<Shared> weak = shared;
    // Goes through the scheduler even with no delay, because the lock is held here and the report
    // may be on a worker thread. Passing `this` as the target lets the destructor cancel the call,
    // and the status is fixed now, by value.
    scheduler->CallMethodWithDelay(
        this,
        [weak, groupStatus] {
            auto alive = weak.lock();
            if (alive && alive->owner != nullptr) {
                alive->owner->Deliver(groupStatus);
            }
        },
        0.0f, false);
}

void ServicesInitializer::RemoveAvailable(const std::shared_ptr<IInitializable>& service) {
    const auto found = std::find(availableServices.begin(), availableServices.end(), service);
    // A service that never became available leaves without a change notification.
    if (found == availableServices.end()) {
        return;
    }
    availableServices.erase(found);
    AvailableServices_OnCollectionChanged(&availableServices,
                                          {NotifyCollectionChangedAction::Remove, {}, {service}});
}

// Called from the scheduled callback without the initializer's lock, so the hooks and subscribers
// do not block reports from other threads. The hooks run on either side of the event.
void ServicesInitializer::Deliver(InitializationStatus status) {
    BeforeInitializationCallback(status);
    onInitialized.Invoke(status);
    AfterInitializationCallback(status);
}

}  // namespace Modules::General
