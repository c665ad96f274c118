#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

class ServiceProviderEngine;

// Runs resolution plans in a scope: produces objects, and caches and captures them as their
// lifetime says.
class CallSiteResolver : public ICallSiteVisitor {
public:
    explicit CallSiteResolver(ServiceProviderEngine& engine) : owner(engine) {}

    // The last registration of the type, or every registration of T for ServiceList<T>; else nothing.
    AnyPtr Resolve(Type serviceType, ServiceProviderEngineScope& scope);

    AnyPtr VisitTransientCallSite(const TransientCallSite& callSite,
                                  ServiceProviderEngineScope& scope) override;
    AnyPtr VisitScopedCallSite(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) override;
    AnyPtr VisitSingletonCallSite(const SingletonCallSite& callSite,
                                  ServiceProviderEngineScope& scope) override;
    AnyPtr VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                  ServiceProviderEngineScope& scope) override;
    AnyPtr VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                    ServiceProviderEngineScope& scope) override;
    AnyPtr VisitConstantCallSite(const ConstantCallSite& callSite,
                                 ServiceProviderEngineScope& scope) override;
    AnyPtr VisitFactoryCallSite(const FactoryCallSite& callSite, ServiceProviderEngineScope& scope) override;

private:
    AnyPtr ResolveCached(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope);

    ServiceProviderEngine& owner;
};

}  // namespace Modules::General::Ioc
