#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"

namespace Modules::General::Ioc {

// How a fluent descriptor takes its instance and factory: typed for a T, as objects for void.
template <class T>
struct ImplementationOf {
    using Instance = std::shared_ptr<T>;
    using Factory = ServiceFactory::Typed<T>;
};
template <>
struct ImplementationOf<void> {
    using Instance = AnyPtr;
    using Factory = ServiceFactory;
};

}  // namespace Modules::General::Ioc
