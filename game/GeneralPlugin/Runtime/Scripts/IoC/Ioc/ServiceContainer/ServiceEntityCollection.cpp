/*
 * Keeps the registrations of one contract in one of three forms: empty, a single entity held
 * directly, or a shared list of at least two. At most one of serviceEntity and serviceEntities is
 * set, and the other methods rely on that. Appended and Without return new collections and leave
 * this one as it was, so copies taken earlier keep their contents.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceEntityCollection.h"

#include "engine/base/Exceptions.h"

namespace Modules::General::Ioc {

int ServiceEntityCollection::Count() const noexcept {
    if (serviceEntities) {
        return static_cast<int>(serviceEntities->size());
    }
    return serviceEntity ? 1 : 0;
}

// back() is valid because a list is never stored empty. With no list the single slot is returned,
// which is null for an empty collection.
const ServiceEntityCollection::Entity& ServiceEntityCollection::Last() const noexcept {
    return serviceEntities ? serviceEntities->back() : serviceEntity;
}

const ServiceEntityCollection::Entity& ServiceEntityCollection::Item(int index) const {
    if (serviceEntities) {
        if (index < 0 || index >= static_cast<int>(serviceEntities->size())) {
            throw engine::IndexOutOfRangeException();
        }
        return (*serviceEntities)[static_cast<std::size_t>(index)];
    }
    if (index != 0 || !serviceEntity) {
        throw engine::IndexOutOfRangeException();
    }
    return serviceEntity;
}

ServiceEntityCollection ServiceEntityCollection::Appended(const Entity& entity,
                                                          ServiceBindingOptions options) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = options;
    if (Empty()) {
        result.serviceEntity = entity;
        return result;
    }
    // A new list is filled even when one exists, since copies may share the old one. Appending C
    // to [A, B] makes a separate [A, B, C]; appending B to a lone A moves from the single slot to
    // a list.
    auto list = std::make_shared<List>();
    if (serviceEntities) {
        list->reserve(serviceEntities->size() + 1);
        *list = *serviceEntities;
    } else {
        list->push_back(serviceEntity);
    }
    // Duplicates are not filtered, so an entity bound twice to the contract appears twice.
    list->push_back(entity);
    result.serviceEntities = std::move(list);
    return result;
}

ServiceEntityCollection ServiceEntityCollection::Without(const ServiceEntity* entity) const {
    ServiceEntityCollection result = *this;
    if (serviceEntity) {
        if (serviceEntity.get() == entity) {
            result.serviceEntity = nullptr;
        }
        return result;
    }
    if (!serviceEntities) {
        return result;
    }
    List remaining;
    remaining.reserve(serviceEntities->size());
    // Drops every occurrence of the entity and keeps the order of the rest: [A, B, A] without A
    // leaves only B.
    for (const auto& item : *serviceEntities) {
        if (item.get() != entity) {
            remaining.push_back(item);
        }
    }
    result.serviceEntities = nullptr;
    // Restores the single form for one survivor: [A, B] without A becomes B in serviceEntity. With
    // none left both slots stay null, so Empty() is true.
    if (remaining.size() == 1) {
        result.serviceEntity = remaining.front();
    } else if (!remaining.empty()) {
        result.serviceEntities = std::make_shared<const List>(std::move(remaining));
    }
    return result;
}

}  // namespace Modules::General::Ioc
