#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceProvider.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"

namespace Modules::General {

// One cached contract of the service locator: asks the container until it answers, then keeps the
// first answer for good. Safe from any thread: the value is published once, behind an atomic flag,
// so readers after the first answer take no lock.
template <class T>
class CachedService {
public:
    std::shared_ptr<T> Get(Ioc::IServiceProvider& provider) {
        if (ready.load(std::memory_order_acquire)) {
            return value;
        }
        auto resolved = Ioc::ServiceProviderExtension::GetService<T>(provider);
        if (!resolved) {
            return nullptr;
        }
        std::lock_guard guard(mutex);
        if (!ready.load(std::memory_order_relaxed)) {
            value = std::move(resolved);
            ready.store(true, std::memory_order_release);
        }
        return value;
    }

    // Forgets the answer; only while no other thread uses the locator (tests).
    void Reset() {
        std::lock_guard guard(mutex);
        ready.store(false, std::memory_order_relaxed);
        value.reset();
    }

private:
    std::atomic<bool> ready{false};
    std::shared_ptr<T> value;
    std::mutex mutex;
};

}  // namespace Modules::General
