#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventType.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriberDescriptor.h"

namespace Modules::General::Ioc {

// A subscription that may handle several event types.
class IMultiEventsSubscriberDescriptor : public virtual ISubscriberDescriptor {
public:
    // The handler's task, or an invalid task when there is none.
    virtual EventTask PublishEventAsync(const EventType& eventType, const IEvent& event) = 0;
};

}  // namespace Modules::General::Ioc
