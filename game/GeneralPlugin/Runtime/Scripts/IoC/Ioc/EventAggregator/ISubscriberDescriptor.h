#pragma once

#include <cstddef>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventType.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriptionToken.h"

namespace Modules::General::Ioc {

// One subscription as the aggregator stores it (and its own token). Equal descriptors are one
// subscription.
class ISubscriberDescriptor : public virtual ISubscriptionToken {
public:
    // Whether the subscription receives events published as `eventType`.
    virtual bool HandlesEvent(const EventType& eventType) const = 0;
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual std::size_t Hash() const = 0;
};

}  // namespace Modules::General::Ioc
