/*
 * Stores a copy of a descriptor's values, answers which contracts the registration is bound to,
 * and publishes its resolution plan. SetCallSite stores the owning pointer first and then the raw
 * one that CallSite() reads without the lock. Both binding lookups scan from the back, so the
 * latest binding to a contract wins.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntity.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace Modules::General::Ioc {

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : lifetime(descriptor.Lifetime()),
      bindings(descriptor.Bindings()),
      implementationType(descriptor.ImplementationType()),
      implementationInstance(descriptor.ImplementationInstance()),
      implementationFactory(descriptor.ImplementationFactory()) {}

// Instance and factory stay empty here because the plan already exists. No lock is needed, as no
// other thread can see the entity during construction.
ServiceEntity::ServiceEntity(ServiceLifetime lifetime_, std::vector<ServiceBinding> bindings_,
                             Type implementationType_, std::shared_ptr<const ICallSite> plan)
    : lifetime(lifetime_), bindings(std::move(bindings_)), implementationType(implementationType_) {
    SetCallSite(std::move(plan));
}

void ServiceEntity::SetCallSite(std::shared_ptr<const ICallSite> plan) {
    // Written once: readers that loaded the raw pointer keep using it while the entity lives.
    if (ownedCallSite) {
        return;
    }
    ownedCallSite = std::move(plan);
    // Release pairs with the acquire load in CallSite(): a reader that sees the pointer also sees
    // the finished plan behind it. Storing it before ownedCallSite is set would expose a plan the
    // entity does not yet own.
    callSite.store(ownedCallSite.get(), std::memory_order_release);
}

bool ServiceEntity::ContainsServiceAbstraction(Type contract) const noexcept {
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
        if (it->Type() == contract) {
            return true;
        }
    }
    return false;
}

ServiceBinding ServiceEntity::GetServiceAbstraction(Type contract) const {
    // With bindings {X, None} and then {X, Exclusive}, a lookup of X returns the Exclusive one.
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
        if (it->Type() == contract) {
            return *it;
        }
    }
    throw engine::InvalidCastException(engine::Format(
        "A service of type '{0}' cannot be resolved by type '{1}'. Ensure the service of type '{0}' inherits "
        "all required abstractions.",
        implementationType.FullName(), contract.FullName()));
}

bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    if (descriptor.Lifetime() != lifetime || descriptor.ImplementationType() != implementationType) {
        return false;
    }
    const AnyPtr instance = descriptor.ImplementationInstance();
    // Compares which object is held, not its value, so two equal but separate instances do not
    // match.
    if (instance.Identity() != implementationInstance.Identity()) {
        return false;
    }
    if (!(descriptor.ImplementationFactory() == implementationFactory)) {
        return false;
    }
    // Vector equality depends on order and options: the same contracts bound as A, B and as B, A
    // are different registrations.
    return descriptor.Bindings() == bindings;
}

}  // namespace Modules::General::Ioc
