#pragma once

#include <memory>
#include <utility>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ComplexSubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/DelegateSubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventSubscriber.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriberDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriptionToken.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/SimpleSubscriberDescriptor.h"

namespace Modules::General::Ioc {

// Subscriptions in three forms: a handler object for one event type, a function for one event type,
// or any object for every event type it handles. An empty subscriber gives no token.
class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;

    virtual int SubscribersCount() const = 0;

    template <class T>
    std::shared_ptr<ISubscriptionToken> AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return subscriber
                   ? AddDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)))
                   : nullptr;
    }
    template <class T>
    std::shared_ptr<ISubscriptionToken> AddSubscriber(engine::Delegate<EventTask(const T&)> subscriber) {
        return subscriber
                   ? AddDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)))
                   : nullptr;
    }
    std::shared_ptr<ISubscriptionToken> AddSubscriber(AnyPtr subscriber) {
        return subscriber
                   ? AddDescriptor(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber)))
                   : nullptr;
    }

    // False when the token is not a subscription of this collection (any more).
    virtual bool RemoveSubscriber(const std::shared_ptr<ISubscriptionToken>& token) = 0;
    template <class T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return subscriber && RemoveDescriptor(SimpleSubscriberDescriptor<T>(std::move(subscriber)));
    }
    template <class T>
    bool RemoveSubscriber(engine::Delegate<EventTask(const T&)> subscriber) {
        return subscriber && RemoveDescriptor(DelegateSubscriberDescriptor<T>(std::move(subscriber)));
    }
    bool RemoveSubscriber(AnyPtr subscriber) {
        return subscriber && RemoveDescriptor(ComplexSubscriberDescriptor(std::move(subscriber)));
    }

protected:
    // Stores the subscription (an equal one already there stays) and returns it as the token.
    virtual std::shared_ptr<ISubscriptionToken> AddDescriptor(
        std::shared_ptr<ISubscriberDescriptor> descriptor) = 0;
    // Removes the stored subscription equal to `descriptor`; false when there was none.
    virtual bool RemoveDescriptor(const ISubscriberDescriptor& descriptor) = 0;
};

}  // namespace Modules::General::Ioc
