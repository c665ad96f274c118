/*
 * Pairs a constructor with its parameter types so that the resolver can resolve each type and then
 * invoke the constructor.
 */
#pragma once

#include <span>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// Produces a new object with the chosen constructor, its parameters resolved in order.
class ConstructorCallSite : public ICallSite {
public:
    // Only the address is kept, so the ConstructorInfo must outlive this node; a temporary must
    // not be passed.
    explicit ConstructorCallSite(const ConstructorInfo& constructor)
        : constructorInfo(&constructor), serviceTypes(constructor.GetParameters()) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }

    const ConstructorInfo& Constructor() const noexcept { return *constructorInfo; }
    // Position i here is argument i of the call, so callers must not reorder the resolved objects.
    std::span<const Type> ServiceTypes() const noexcept { return serviceTypes; }

private:
    const ConstructorInfo* constructorInfo;
    // A view, not a copy: the array behind GetParameters must stay alive as long as the node.
    std::span<const Type> serviceTypes;
};

}  // namespace Modules::General::Ioc
