#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscriberDescriptor.h"

namespace Modules::General::Ioc {

// A subscription to exactly one event type.
template <class T>
class ISingleEventSubscriberDescriptor : public virtual ISubscriberDescriptor {
public:
    virtual EventTask PublishEventAsync(const T& event) = 0;
};

}  // namespace Modules::General::Ioc
