/*
 * Marks a plan whose result is not to be reused. It does no work itself: Accept sends the visitor
 * to its transient case, and the visitor reaches the wrapped plan through CallSite(). That plan
 * must not be null, since CallSite() dereferences it unchecked.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ICallSiteVisitor.h"

namespace Modules::General::Ioc {

// Runs the wrapped plan on every resolution.
class TransientCallSite : public ICallSite {
public:
    explicit TransientCallSite(std::shared_ptr<const ICallSite> inner) : callSite(std::move(inner)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }
    const ICallSite& CallSite() const noexcept { return *callSite; }

private:
    std::shared_ptr<const ICallSite> callSite;
};

}  // namespace Modules::General::Ioc
