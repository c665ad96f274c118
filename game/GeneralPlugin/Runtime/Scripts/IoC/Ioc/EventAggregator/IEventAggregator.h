#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventType.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventAggregatorScope.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IMultiEventsSubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISingleEventSubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscribersCollection.h"

namespace Modules::General::Ioc {

class EventDispatcher;

// A publish/subscribe bus keyed by the type an event is published as.
class IEventAggregator : public ISubscribersCollection {
public:
    // Calls every matching subscriber on this thread and returns a task that completes when all their
    // tasks have. A handler that throws stops the publication and the error reaches the caller.
    template <class T>
    EventTask PublishEventAsync(const T& event) {
        return Publish(event, false);
    }
    // Nothing to publish: an already completed task, and no handler runs.
    template <class T>
    EventTask PublishEventAsync(const T* event) {
        return event != nullptr ? Publish(*event, false) : EventTasks::Completed();
    }

    virtual std::shared_ptr<IEventAggregatorScope> CreateScope() = 0;

protected:
    // A snapshot of the subscriptions that handle the event type, taken under the aggregator's lock.
    virtual std::vector<std::shared_ptr<ISubscriberDescriptor>> MatchingSubscribers(
        const EventType& eventType) = 0;

    template <class T>
    EventTask Publish(const T& event, bool logFaults) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement IEvent");
        const EventType& eventType = EventType::Of<T>();
        // Handlers run outside the lock, so one may wait for a thread that subscribes or publishes.
        const auto matching = MatchingSubscribers(eventType);
        std::vector<EventTask> tasks;
        tasks.reserve(matching.size());
        for (const auto& descriptor : matching) {
            EventTask task;
            if (auto* single = dynamic_cast<ISingleEventSubscriberDescriptor<T>*>(descriptor.get())) {
                task = single->PublishEventAsync(event);
            } else if (auto* multi = dynamic_cast<IMultiEventsSubscriberDescriptor*>(descriptor.get())) {
                task = multi->PublishEventAsync(eventType, event);
            }
            if (task.valid()) {
                tasks.push_back(std::move(task));
            }
        }
        return EventTasks::WhenAll(std::move(tasks), logFaults);
    }

    friend class EventDispatcher;
};

}  // namespace Modules::General::Ioc
