/*
 * Describes how to make an object without any dependencies: the plan holds just the type, and
 * Accept passes itself to the visitor, which does the creating.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// Produces a new object with the type's only, parameterless, constructor.
class ActivatorCallSite : public ICallSite {
public:
    // The type must have at least one registered constructor, because Constructor() takes the
    // front of the list unchecked; CallSiteFactory uses this plan only when there is exactly one
    // and it has no parameters.
    explicit ActivatorCallSite(Type type) : implementationType(type) {}

    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }
    Type ImplementationType() const noexcept { return implementationType; }
    // The parameterless constructor.
    const ConstructorInfo& Constructor() const noexcept { return implementationType.Constructors().front(); }

private:
    Type implementationType;
};

}  // namespace Modules::General::Ioc
