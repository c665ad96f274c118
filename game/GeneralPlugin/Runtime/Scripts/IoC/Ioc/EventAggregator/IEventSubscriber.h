#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventHandlerAdapters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventTask.h"

namespace Modules::General::Ioc {

// An object that handles events of type T (and, subscribed as an object, events of types derived
// from T, through T's registered base chain).
template <class T>
class IEventSubscriber {
public:
    virtual ~IEventSubscriber() = default;
    virtual EventTask OnHandleEventAsync(const T& event) = 0;

protected:
    IEventSubscriber() { EventHandlerAdapters::Register<T>(); }
};

}  // namespace Modules::General::Ioc
