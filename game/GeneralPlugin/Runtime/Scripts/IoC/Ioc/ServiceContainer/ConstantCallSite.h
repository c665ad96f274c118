/*
 * Holds a ready object as a plan node and hands it out through the visitor.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"

namespace Modules::General::Ioc {

// Produces the registered instance itself; never cached, captured or disposed by a scope.
class ConstantCallSite : public ICallSite {
public:
    explicit ConstantCallSite(AnyPtr instance) : implementationInstance(std::move(instance)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }
    // The reference is valid only while the node lives; the resolver returns a copy of the
    // pointer, so each resolution yields the same object.
    const AnyPtr& ImplementationInstance() const noexcept { return implementationInstance; }

private:
    AnyPtr implementationInstance;
};

}  // namespace Modules::General::Ioc
