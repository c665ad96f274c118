/*
 * Declares the operations that plan nodes call back into. A node's Accept picks the method for its
 * own kind and passes itself and the scope, so a visitor receives the concrete node type without
 * casts.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Ioc {

// Forward declarations suffice for reference parameters, and they avoid an include cycle, because
// node headers include this one. A visitor that reads a node must include that node's header.
class ActivatorCallSite;
class ConstantCallSite;
class ConstructorCallSite;
class FactoryCallSite;
class ScopedCallSite;
class ServiceProviderEngineScope;
class SingletonCallSite;
class TransientCallSite;

// Runs resolution plans: one operation per kind of plan node.
class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    // The operations are pure virtual, so adding a node kind here obliges every concrete visitor
    // to handle it.
    virtual AnyPtr VisitTransientCallSite(const TransientCallSite& callSite,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual AnyPtr VisitScopedCallSite(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) = 0;
    // The scope is the one that asked; CallSiteResolver ignores it and uses the root scope.
    virtual AnyPtr VisitSingletonCallSite(const SingletonCallSite& callSite,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual AnyPtr VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual AnyPtr VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                            ServiceProviderEngineScope& scope) = 0;
    virtual AnyPtr VisitConstantCallSite(const ConstantCallSite& callSite,
                                         ServiceProviderEngineScope& scope) = 0;
    virtual AnyPtr VisitFactoryCallSite(const FactoryCallSite& callSite,
                                        ServiceProviderEngineScope& scope) = 0;
};

}  // namespace Modules::General::Ioc
