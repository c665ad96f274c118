#pragma once

#include <concepts>
#include <initializer_list>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General {

// A start-up service's place in the initialization queue and the contract it is registered under
// once finished (none: not registered). A class declares it with a static member function, which
// a subclass without its own inherits:
//   static InitQueueServiceAttribute InitQueueService() { return {-250, Ioc::TypeOf<IScheduler>()}; }
// Only the order decides the sequence; the dependencies are informative.
class InitQueueServiceAttribute {
public:
    explicit InitQueueServiceAttribute(int serviceOrder) : order(serviceOrder) {}
    InitQueueServiceAttribute(int serviceOrder, Ioc::Type contract,
                              std::initializer_list<Ioc::Type> needs = {})
        : order(serviceOrder), bindTo(contract) {
        for (const Ioc::Type dependency : needs) {
            if (dependency) {
                dependencies.push_back(dependency);
            }
        }
    }

    int Order() const noexcept { return order; }
    Ioc::Type BindTo() const noexcept { return bindTo; }
    const std::vector<Ioc::Type>& Dependencies() const noexcept { return dependencies; }

private:
    int order;
    Ioc::Type bindTo;
    std::vector<Ioc::Type> dependencies;
};

// Whether T (or a base class of T) declares its start-up order.
template <class T>
concept HasInitQueueService = requires {
    { T::InitQueueService() } -> std::convertible_to<InitQueueServiceAttribute>;
};

}  // namespace Modules::General
