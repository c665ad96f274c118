#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteChain.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteFactory.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteResolver.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainerOptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntity.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntityCollection.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngineScope.h"

namespace Modules::General::Ioc {

// The working part of a ServiceContainer: the registrations by implementation type, the collections
// by contract, the root scope, and the plan builder and runner. Safe to call from any thread; the
// container lock is never held while a plan is built or a service is constructed.
class ServiceProviderEngine : public IServiceContainer,
                              public std::enable_shared_from_this<ServiceProviderEngine> {
public:
    explicit ServiceProviderEngine(std::shared_ptr<ServiceContainerOptions> options);
    ~ServiceProviderEngine() override;
    ServiceProviderEngine(const ServiceProviderEngine&) = delete;
    ServiceProviderEngine& operator=(const ServiceProviderEngine&) = delete;

    int Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    AnyPtr GetService(Type serviceType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    const ServiceContainerOptions& Options() const noexcept { return *options; }
    ServiceProviderEngineScope& RootScope() noexcept { return *rootScope; }

    // A copy of the contract's collection; the first lookup of a contract records its (empty) entry.
    ServiceEntityCollection FindServiceEntities(Type contract);
    // The registration's plan, built on first use; `chain` is that of the resolution in progress.
    const ICallSite& GetCallSite(ServiceEntity& entity, CallSiteChain* chain);
    AnyPtr Resolve(Type serviceType, ServiceProviderEngineScope& scope);

private:
    void ThrowIfDisposed() const;
    void AddBuiltIn(Type contract);
    void RecordBindings(const std::shared_ptr<ServiceEntity>& entity);

    CallSiteFactory callSiteFactory;
    CallSiteResolver callSiteResolver;
    std::unordered_map<Type, std::shared_ptr<ServiceEntity>> implementations;
    std::unordered_map<Type, ServiceEntityCollection> bindings;
    bool isDisposed = false;
    std::shared_ptr<ServiceContainerOptions> options;
    std::unique_ptr<ServiceProviderEngineScope> rootScope;
    mutable std::recursive_mutex lock;
};

}  // namespace Modules::General::Ioc
