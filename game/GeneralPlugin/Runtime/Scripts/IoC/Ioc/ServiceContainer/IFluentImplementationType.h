/*
 * Lets a fluent descriptor name its implementation either by a Type value or by a template
 * argument.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

// The implementation-type step of an untyped fluent descriptor.
template <class TFluentInterface>
class IFluentImplementationType {
public:
    virtual ~IFluentImplementationType() = default;
    virtual TFluentInterface& SetImplementationType(Type implementationType) = 0;
    // Forwards to the virtual overload, so implementers override only that one. An override hides
    // this template unless a using declaration brings it back.
    template <class TImplementation>
    TFluentInterface& SetImplementationType() {
        return SetImplementationType(TypeOf<TImplementation>());
    }
};

}  // namespace Modules::General::Ioc
