#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// One public constructor of a service class as the container sees it: its parameter types, in order,
// and a way to call it with resolved arguments. Made from a ConstructorList declaration (TypeOf.h).
class ConstructorInfo {
public:
    using Invoker = AnyPtr (*)(std::span<const AnyPtr> arguments);
    using ParameterTypes = std::span<const Type> (*)();

    constexpr ConstructorInfo(ParameterTypes parameters, std::size_t count, Invoker invoke) noexcept
        : _parameters(parameters), _count(count), _invoke(invoke) {}

    std::span<const Type> GetParameters() const { return _parameters(); }
    std::size_t ParameterCount() const noexcept { return _count; }
    AnyPtr Invoke(std::span<const AnyPtr> arguments) const { return _invoke(arguments); }
    // The signature as the container prints it, e.g. "Void .ctor(Game.IFoo, Game.IBar)".
    std::string ToString() const;

private:
    ParameterTypes _parameters;
    std::size_t _count;
    Invoker _invoke;
};

// One constructor of a service class by its parameter types: Ctor<IFoo, IBar> stands for
// T(std::shared_ptr<IFoo>, std::shared_ptr<IBar>), and a ServiceList<IFoo> parameter for
// T(std::shared_ptr<ServiceList<IFoo>>). An unresolved dependency arrives as nullptr.
template <class... Parameters>
struct Ctor {};

// The public constructors of Owner that the container may call. A service class with parameterised
// constructors declares them once, inside the class:
//     using Constructors = Ioc::ConstructorList<StoreManager, Ctor<>, Ctor<IAnalyticsManager>>;
// A class that declares none and is default-constructible has its parameterless constructor only.
// The declaration is not inherited: a derived class that does not repeat it has its own defaults.
template <class Owner, class... Ctors>
struct ConstructorList {
    using OwnerType = Owner;
};

}  // namespace Modules::General::Ioc
