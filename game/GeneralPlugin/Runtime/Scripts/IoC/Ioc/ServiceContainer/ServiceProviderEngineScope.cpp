/*
 * Holds the objects resolved in one scope and ends their lives with it. GetService checks that the
 * scope is still open and forwards to the engine, which passes the scope back down so that results
 * can be cached with AddResolved and remembered with CaptureDisposable. Dispose then works through
 * the captured objects and empties the cache.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngineScope.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IDisposable.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngine.h"

namespace Modules::General::Ioc {

// Only the reference is stored, because the engine is still being constructed when it creates its
// root scope.
ServiceProviderEngineScope::ServiceProviderEngineScope(ServiceProviderEngine& owner) : ownerEngine(owner) {}

ServiceProviderEngineScope::ServiceProviderEngineScope(std::shared_ptr<ServiceProviderEngine> owner)
    : ownerEngine(*owner), engineKeepAlive(std::move(owner)) {}

IServiceContainer& ServiceProviderEngineScope::ServiceContainer() {
    return ownerEngine;
}

AnyPtr ServiceProviderEngineScope::GetService(Type serviceType) {
    {
        std::lock_guard guard(lock);
        if (isDisposed) {
            throw engine::ObjectDisposedException("IServiceProvider");
        }
    }
    return ownerEngine.Resolve(serviceType, *this);
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard guard(lock);
    if (isDisposed) {
        return;
    }
    // Set before any object is disposed, so a nested call on the same thread, which the recursive
    // lock lets in, returns at once. With A, B and C captured in that order, C goes first and A
    // last, so an object is disposed before those captured earlier that it may depend on.
    isDisposed = true;
    // A failing Dispose leaves the objects captured before it undisposed: the scope is already ended.
    while (!disposables.empty()) {
        AnyPtr last = std::move(disposables.back());
        disposables.pop_back();
        if (auto disposable = last.As<IDisposable>()) {
            disposable->Dispose();
        }
    }
    resolvedServices.clear();
}

const AnyPtr* ServiceProviderEngineScope::FindResolved(Type cacheKey) const {
    auto found = resolvedServices.find(cacheKey);
    // The pointer refers to the map's own element: it survives later insertions but not Dispose,
    // which clears the map.
    return found != resolvedServices.end() ? &found->second : nullptr;
}

void ServiceProviderEngineScope::AddResolved(Type cacheKey, AnyPtr service) {
    resolvedServices.insert_or_assign(cacheKey, std::move(service));
}

void ServiceProviderEngineScope::CaptureDisposable(const AnyPtr& service) {
    // The cast to void yields the address of the complete object, so the scope recognises itself
    // whichever base class the handle was made from.
    if (!service || service.Identity() == dynamic_cast<const void*>(this) || !service.Is<IDisposable>()) {
        return;
    }
    std::lock_guard guard(lock);
    disposables.push_back(service);
}

}  // namespace Modules::General::Ioc
