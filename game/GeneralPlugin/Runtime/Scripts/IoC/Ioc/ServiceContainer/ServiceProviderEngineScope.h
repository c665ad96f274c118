#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceScope.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

class ServiceProviderEngine;

// A resolution scope: caches the scoped (or, for the root scope, singleton) objects it produced by
// implementation type and disposes the disposable ones, newest first, when it ends. The root scope
// belongs to its engine; child scopes belong to whoever called CreateScope and keep the engine alive.
class ServiceProviderEngineScope : public IServiceScope {
public:
    // The root scope of `engine`.
    explicit ServiceProviderEngineScope(ServiceProviderEngine& engine);
    // A child scope.
    explicit ServiceProviderEngineScope(std::shared_ptr<ServiceProviderEngine> engine);
    ~ServiceProviderEngineScope() override = default;

    IServiceContainer& ServiceContainer() override;
    AnyPtr GetService(Type serviceType) override;
    void Dispose() override;

    ServiceProviderEngine& Engine() noexcept { return ownerEngine; }

    // The scope's lock guards the cache and the capture list; it is held while a cached object is built.
    std::recursive_mutex& Lock() noexcept { return lock; }
    // Under Lock(): whether Dispose has run.
    bool IsDisposed() const noexcept { return isDisposed; }
    // Under Lock(): the cached object of the key, or nullptr.
    const AnyPtr* FindResolved(Type cacheKey) const;
    void AddResolved(Type cacheKey, AnyPtr service);
    // Remembers a disposable object for Dispose; other objects and the scope itself are ignored.
    void CaptureDisposable(const AnyPtr& service);

private:
    ServiceProviderEngine& ownerEngine;
    std::shared_ptr<ServiceProviderEngine> engineKeepAlive;
    std::unordered_map<Type, AnyPtr> resolvedServices;
    std::vector<AnyPtr> disposables;
    bool isDisposed = false;
    std::recursive_mutex lock;
};

}  // namespace Modules::General::Ioc
