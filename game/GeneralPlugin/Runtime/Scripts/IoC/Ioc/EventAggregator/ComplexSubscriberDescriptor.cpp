/*
 * Delivers events to an object subscribed as a whole. The match test and the delivery each ask
 * EventType::FindHandler afresh, so no handler is cached here. Equality and hash rest on the
 * wrapped object, which lets a new descriptor for the same object find the stored one in a set.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ComplexSubscriberDescriptor.h"

#include <functional>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Modules::General::Ioc {

bool ComplexSubscriberDescriptor::HandlesEvent(const EventType& eventType) const {
    return static_cast<bool>(eventType.FindHandler(subscriber));
}

EventTask ComplexSubscriberDescriptor::PublishEventAsync(const EventType& eventType, const IEvent& event) {
    EventHandler handler = eventType.FindHandler(subscriber);
    // Covers a call made without a prior HandlesEvent check, and a subscriber that turned empty
    // after it. The returned task is invalid, so a caller must test valid() before waiting on it.
    if (!handler) {
        engine::Log::Warning(
            engine::Format("Failed to pass an event of type '{0}' to subscriber of type '{1}' because the "
                           "subscriber doesn't "
                           "inherit interface {2}",
                           eventType.FullName(), subscriber.RuntimeType().FullName(), "IEventSubscriber"));
        return {};
    }
    return handler(event);
}

bool ComplexSubscriberDescriptor::Equals(const ISubscriberDescriptor& other) const {
    const auto* same = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
    return same != nullptr && same->subscriber == subscriber;
}

// Descriptors that Equals accepts must hash alike, so Identity has to agree with the == of AnyPtr.
std::size_t ComplexSubscriberDescriptor::Hash() const {
    return std::hash<const void*>()(subscriber.Identity());
}

}  // namespace Modules::General::Ioc
