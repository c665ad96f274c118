/*
 * Wraps another call site so that its result belongs to a scope. Accept hands the wrapper and the
 * resolving scope to the visitor, which can read the inner plan and the cache key from it.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// Runs the wrapped plan once per scope and caches the result under the implementation type.
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(std::shared_ptr<const ICallSite> inner, Type cacheKey)
        : callSite(std::move(inner)), cacheKeyType(cacheKey) {}

    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }

    const ICallSite& CallSite() const noexcept { return *callSite; }
    Type CacheKey() const noexcept { return cacheKeyType; }

private:
    // Must not be null, since CallSite() dereferences it. The shared ownership keeps the reference
    // CallSite() returns valid while this object lives.
    std::shared_ptr<const ICallSite> callSite;
    Type cacheKeyType;
};

}  // namespace Modules::General::Ioc
