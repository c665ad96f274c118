/*
 * Adapts a shared handler object to a subscription for one event type, forwarding each event to it
 * and comparing by handler pointer and event type, so that a temporary descriptor built for
 * removal equals the stored one.
 */
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventSubscriber.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISingleEventSubscriberDescriptor.h"

namespace Modules::General::Ioc {

// A handler object subscribed for events published exactly as TEvent.
template <class TEvent>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<TEvent>> handler)
        : subscriber(std::move(handler)) {}

    bool HandlesEvent(const EventType& eventType) const override { return eventType.Id() == typeid(TEvent); }
    EventTask PublishEventAsync(const TEvent& event) override {
        return subscriber->OnHandleEventAsync(event);
    }
    bool Equals(const ISubscriberDescriptor& other) const override {
        // The cast also fails for a descriptor of another event type, so one object that handles
        // two event types and is subscribed for both holds two unequal subscriptions.
        const auto* same = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return same != nullptr && same->subscriber == subscriber;
    }
    std::size_t Hash() const override {
        return std::hash<const void*>()(subscriber.get()) * 31 +
               std::hash<std::type_index>()(typeid(TEvent)) + 16337;
    }

private:
    std::shared_ptr<IEventSubscriber<TEvent>> subscriber;
};

}  // namespace Modules::General::Ioc
