#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceBinding.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceLifetime.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// One registration inside the container: the descriptor's values copied when it was added, and its
// resolution plan once built. The plan is written once, under Lock(), and read without it.
class ServiceEntity {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);
    // A registration whose plan is ready from the start (the container's own entries).
    ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings, Type implementationType,
                  std::shared_ptr<const ICallSite> callSite);

    ServiceLifetime Lifetime() const noexcept { return lifetime; }
    const std::vector<ServiceBinding>& Bindings() const noexcept { return bindings; }
    Type ImplementationType() const noexcept { return implementationType; }
    const AnyPtr& ImplementationInstance() const noexcept { return implementationInstance; }
    const ServiceFactory& ImplementationFactory() const noexcept { return implementationFactory; }

    // The plan, or nullptr until the first resolution has built it.
    const ICallSite* CallSite() const noexcept { return callSite.load(std::memory_order_acquire); }
    void SetCallSite(std::shared_ptr<const ICallSite> plan);
    std::recursive_mutex& Lock() const noexcept { return lock; }

    bool ContainsServiceAbstraction(Type contract) const noexcept;
    // The last binding naming the contract; InvalidCastException when none does.
    ServiceBinding GetServiceAbstraction(Type contract) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;

private:
    ServiceLifetime lifetime;
    std::vector<ServiceBinding> bindings;
    Type implementationType;
    AnyPtr implementationInstance;
    ServiceFactory implementationFactory;
    std::shared_ptr<const ICallSite> ownedCallSite;
    std::atomic<const ICallSite*> callSite{nullptr};
    mutable std::recursive_mutex lock;
};

}  // namespace Modules::General::Ioc
