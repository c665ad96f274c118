#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteChain.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntity.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

class ServiceProviderEngine;

// Builds a registration's resolution plan: how the object is produced (instance, factory, or a chosen
// constructor whose dependencies are checked now) wrapped in its lifetime. Circular dependencies are
// found here, through the chain of the resolution in progress.
class CallSiteFactory {
public:
    explicit CallSiteFactory(ServiceProviderEngine& engine) : owner(engine) {}

    // `chain` is the chain of the resolution in progress, or nullptr at the top.
    std::shared_ptr<const ICallSite> CreateCallSite(const ServiceEntity& entity, CallSiteChain* chain);

private:
    std::shared_ptr<const ICallSite> CreateConstructorCallSite(Type implementationType, CallSiteChain* chain);
    bool TryBuildDependency(Type serviceType, CallSiteChain& chain);

    ServiceProviderEngine& owner;
};

}  // namespace Modules::General::Ioc
