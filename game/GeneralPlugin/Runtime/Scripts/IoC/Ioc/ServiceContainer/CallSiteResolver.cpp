/*
 * Runs resolution plans by walking their nodes as a visitor. A lookup finds a type's
 * registrations, gets the plan of each from the engine and lets the plan call back into the
 * matching visit method. Lifetime nodes run the node they wrap and decide what the scope keeps,
 * while producing nodes make the object. Constructor nodes re-enter the lookup for their
 * parameters, so a whole object graph is built by recursion, with the scope handed down at each
 * step.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteResolver.h"

#include <mutex>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ActivatorCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstantCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FactoryCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngine.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngineScope.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/SingletonCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TransientCallSite.h"

namespace Modules::General::Ioc {

AnyPtr CallSiteResolver::Resolve(Type serviceType, ServiceProviderEngineScope& scope) {
    AnyPtr result;
    const ServiceEntityCollection exact = owner.FindServiceEntities(serviceType);
    if (!exact.Empty()) {
        // With several registrations of one type the last wins: after A, then B, only B's plan
        // runs here.
        result = owner.GetCallSite(*exact.Last(), nullptr).Accept(*this, scope);
    }
    if (result) {
        return result;
    }
    // Reached also when a registration exists but produced nothing, so an exact ServiceList<T>
    // registration with an empty result still falls back to collecting the T registrations.
    const Type element = serviceType.ListElementType();
    if (!element) {
        return result;
    }
    const ServiceEntityCollection all = owner.FindServiceEntities(element);
    if (all.Empty()) {
        return result;
    }
    std::vector<AnyPtr> items;
    items.reserve(static_cast<std::size_t>(all.Count()));
    for (int i = 0; i < all.Count(); ++i) {
        // A registration that produces nothing still takes a slot, so three registrations give
        // three items, some possibly empty.
        items.push_back(owner.GetCallSite(*all.Item(i), nullptr).Accept(*this, scope));
    }
    return serviceType.MakeList(std::move(items));
}

AnyPtr CallSiteResolver::VisitTransientCallSite(const TransientCallSite& callSite,
                                                ServiceProviderEngineScope& scope) {
    // The wrapped node runs on every visit, so two resolutions produce twice. With the capture
    // option off, the scope is not told about the object.
    AnyPtr service = callSite.CallSite().Accept(*this, scope);
    if (owner.Options().CaptureDisposableTransientServices()) {
        scope.CaptureDisposable(service);
    }
    return service;
}

AnyPtr CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& callSite,
                                             ServiceProviderEngineScope& scope) {
    return ResolveCached(callSite, scope);
}

AnyPtr CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                ServiceProviderEngineScope&) {
    // The root scope replaces the caller's, both for caching and for building. A scoped dependency
    // of a singleton is therefore resolved and cached in the root scope too, not in the scope that
    // asked.
    return ResolveCached(callSite, owner.RootScope());
}

AnyPtr CallSiteResolver::ResolveCached(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) {
    // Held while the object is built, so concurrent resolutions in one scope build it once.
    std::lock_guard guard(scope.Lock());
    // A scope (or the container) disposed while this resolution ran caches nothing new: the object
    // would never be disposed.
    if (scope.IsDisposed()) {
        throw engine::ObjectDisposedException(&scope == &owner.RootScope() ? "IServiceContainer"
                                                                           : "IServiceProvider");
    }
    // The lookup gives a pointer, where null means no entry, so an entry is recognised without
    // looking at the object in it.
    if (const AnyPtr* cached = scope.FindResolved(callSite.CacheKey())) {
        return *cached;
    }
    // If building throws, the lines below are skipped and nothing is cached, so the next
    // resolution tries again.
    AnyPtr service = callSite.CallSite().Accept(*this, scope);
    // Dependencies captured in this scope during the build are already in place, so disposal,
    // newest first, reaches this service before them.
    scope.CaptureDisposable(service);
    scope.AddResolved(callSite.CacheKey(), service);
    return service;
}

AnyPtr CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                ServiceProviderEngineScope&) {
    return callSite.Constructor().Invoke({});
}

AnyPtr CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                  ServiceProviderEngineScope& scope) {
    std::vector<AnyPtr> arguments;
    arguments.reserve(callSite.ServiceTypes().size());
    // The order must be kept, as the constructor takes its arguments by position. A dependency
    // that resolves to nothing still fills its place with an empty pointer.
    for (Type parameter : callSite.ServiceTypes()) {
        arguments.push_back(Resolve(parameter, scope));
    }
    return callSite.Constructor().Invoke(arguments);
}

AnyPtr CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& callSite,
                                               ServiceProviderEngineScope&) {
    return callSite.ImplementationInstance();
}

AnyPtr CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& callSite,
                                              ServiceProviderEngineScope& scope) {
    // The factory gets the current scope, which under a singleton node is the root scope.
    return callSite.ImplementationFactory()(scope);
}

}  // namespace Modules::General::Ioc
