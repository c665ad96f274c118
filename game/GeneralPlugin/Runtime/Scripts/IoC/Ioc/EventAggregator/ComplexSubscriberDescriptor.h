#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IMultiEventsSubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Ioc {

// Any object subscribed as a whole: it receives every event type it has a handler for
// (IEventSubscriber of the published type or of one of its registered bases).
class ComplexSubscriberDescriptor final : public IMultiEventsSubscriberDescriptor {
public:
    explicit ComplexSubscriberDescriptor(AnyPtr object) : subscriber(std::move(object)) {}

    bool HandlesEvent(const EventType& eventType) const override;
    EventTask PublishEventAsync(const EventType& eventType, const IEvent& event) override;
    bool Equals(const ISubscriberDescriptor& other) const override;
    std::size_t Hash() const override;

private:
    AnyPtr subscriber;
};

}  // namespace Modules::General::Ioc
