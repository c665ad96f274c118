#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventHandlerAdapters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventSubscriber.h"

namespace Modules::General::Ioc {

// The type an event is published as: subscriptions match it exactly, and object subscribers also
// through its registered base chain (nearest base first).
class EventType {
public:
    template <class T>
    static const EventType& Of() {
        static const EventType type(typeid(T), &EventHandlerAdapters::Adapt<T>);
        return type;
    }

    std::type_index Id() const noexcept { return id; }
    std::string FullName() const;
    // The handler `subscriber` offers for this type or, failing that, for the nearest registered base.
    EventHandler FindHandler(const AnyPtr& subscriber) const;

    friend bool operator==(const EventType& a, const EventType& b) noexcept { return a.id == b.id; }

private:
    EventType(std::type_index eventType, EventHandlerAdapters::Adapter exactAdapter)
        : id(eventType), exact(exactAdapter) {}

    std::type_index id;
    EventHandlerAdapters::Adapter exact;
};

}  // namespace Modules::General::Ioc
