/*
 * Keeps a registration's factory as a plan node, so the object is made when the plan runs and not
 * when the node is built.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"

namespace Modules::General::Ioc {

// Produces the registration's factory result, called with the resolving scope.
class FactoryCallSite : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory factory) : implementationFactory(std::move(factory)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }
    // Returns the stored factory without calling it. The resolver calls it on each visit to this
    // node; reuse of the result comes from the lifetime node around it.
    const ServiceFactory& ImplementationFactory() const noexcept { return implementationFactory; }

private:
    ServiceFactory implementationFactory;
};

}  // namespace Modules::General::Ioc
