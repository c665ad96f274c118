#pragma once

#include <functional>
#include <typeindex>
#include <typeinfo>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Ioc {

template <class T>
class IEventSubscriber;

// Calls one handler with an event; empty when the subscriber does not handle that event type.
using EventHandler = std::function<EventTask(const IEvent&)>;

// For every event type that some object handles: how to view an object as a handler of it. Filled
// as handler objects are made (IEventSubscriber<T> registers T), so that an event published as a
// derived type can reach handlers of its bases, which are known only at run time.
class EventHandlerAdapters {
public:
    using Adapter = EventHandler (*)(const AnyPtr& subscriber);

    // The handler of T inside `subscriber`, or an empty handler.
    template <class T>
    static EventHandler Adapt(const AnyPtr& subscriber) {
        auto handler = subscriber.As<IEventSubscriber<T>>();
        if (!handler) {
            return {};
        }
        return [handler](const IEvent& event) {
            return handler->OnHandleEventAsync(dynamic_cast<const T&>(event));
        };
    }

    template <class T>
    static void Register() {
        static const bool registered = (Add(typeid(T), &Adapt<T>), true);
        (void)registered;
    }

    // The adapter of an event type, or nullptr when no handler of it was ever made.
    static Adapter Find(std::type_index eventType);

private:
    static void Add(std::type_index eventType, Adapter adapter);
};

}  // namespace Modules::General::Ioc
