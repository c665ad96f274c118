#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteKind.h"

namespace Modules::General::Ioc {

class ICallSiteVisitor;
class ServiceProviderEngineScope;

// One node of a registration's resolution plan, built on its first resolution and then only run.
class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind Kind() const = 0;
    // Runs the visitor's operation for this node's kind in the scope and returns what it gives.
    virtual AnyPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const = 0;
};

}  // namespace Modules::General::Ioc
