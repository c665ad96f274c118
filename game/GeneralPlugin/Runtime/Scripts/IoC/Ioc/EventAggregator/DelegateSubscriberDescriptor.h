/*
 * Wraps one function as a subscription to one event type. Matching, delivery and equality go
 * straight to the type id and the delegate, so the aggregator's set stores two descriptors built
 * from equal delegates once.
 */
#pragma once

#include <utility>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISingleEventSubscriberDescriptor.h"

namespace Modules::General::Ioc {

// A function subscribed for events published exactly as TEvent; equal for equal delegates.
template <class TEvent>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using Function = engine::Delegate<EventTask(const TEvent&)>;

    explicit DelegateSubscriberDescriptor(Function function) : subscriber(std::move(function)) {}

    // Compares exact type ids, with no walk over base types as in ComplexSubscriberDescriptor: a
    // function for a base event is not called for an event published as a derived type.
    bool HandlesEvent(const EventType& eventType) const override { return eventType.Id() == typeid(TEvent); }
    EventTask PublishEventAsync(const TEvent& event) override { return subscriber(event); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        // The cast gives null for another descriptor kind or another TEvent, so these never
        // compare equal, even if their hashes collide.
        const auto* same = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return same != nullptr && same->subscriber == subscriber;
    }
    std::size_t Hash() const override { return subscriber.Hash(); }

private:
    Function subscriber;
};

}  // namespace Modules::General::Ioc
