#pragma once

#include <memory>
#include <utility>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventAggregator.h"

namespace Modules::General::Ioc {

// The static facade over the one process-wide event aggregator, with plain callbacks and
// fire-and-forget publishing. A faulted handler task is written to the log, since nobody waits for it.
class EventDispatcher {
public:
    // Each call is a new subscription, even for the same callback; only its token removes it.
    template <class T>
    static std::shared_ptr<ISubscriptionToken> Subscribe(engine::Delegate<void(const T&)> callback) {
        engine::Delegate<EventTask(const T&)> wrapper = [callback](const T& event) {
            callback(event);
            return EventTasks::Completed();
        };
        return Aggregator().AddSubscriber<T>(std::move(wrapper));
    }

    // Publishes the event as type T on this thread; a handler that throws stops it and the error
    // reaches the caller.
    template <class T>
    static void Dispatch(const T& event) {
        static_cast<IEventAggregator&>(Aggregator()).Publish(event, true);
    }

    static void Unsubscribe(const std::shared_ptr<ISubscriptionToken>& token) {
        Aggregator().RemoveSubscriber(token);
    }

    static EventAggregator& Aggregator();
    // Drops every subscription; for tests only, while no other thread uses the dispatcher.
    static void Reset();
};

}  // namespace Modules::General::Ioc
