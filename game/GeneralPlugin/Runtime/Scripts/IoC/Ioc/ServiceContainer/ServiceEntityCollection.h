#pragma once

#include <memory>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceBindingOptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntity.h"

namespace Modules::General::Ioc {

// The registrations bound to one contract, in the order their bindings were added (a value type).
// The list of two or more is shared and never changed in place, so copies are cheap and can leave
// the container lock.
class ServiceEntityCollection {
public:
    using Entity = std::shared_ptr<ServiceEntity>;
    using List = std::vector<Entity>;

    bool Empty() const noexcept { return !serviceEntity && !serviceEntities; }
    int Count() const noexcept;
    // The registration bound last; nullptr when empty.
    const Entity& Last() const noexcept;
    // IndexOutOfRangeException outside [0, Count).
    const Entity& Item(int index) const;
    // The options of the binding added last.
    ServiceBindingOptions BindingOptions() const noexcept { return serviceBindingOptions; }

    // This collection with `entity` appended and the new binding's options.
    ServiceEntityCollection Appended(const Entity& entity, ServiceBindingOptions options) const;
    // This collection without `entity`; the options stay.
    ServiceEntityCollection Without(const ServiceEntity* entity) const;

private:
    Entity serviceEntity;
    std::shared_ptr<const List> serviceEntities;
    ServiceBindingOptions serviceBindingOptions = ServiceBindingOptions::None;
};

}  // namespace Modules::General::Ioc
