#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ScopedCallSite.h"

namespace Modules::General::Ioc {

// As ScopedCallSite, but always cached in the root scope, whichever scope resolves it.
class SingletonCallSite : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;

    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }
};

}  // namespace Modules::General::Ioc
