#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Ioc {

// Marker of every event published through the event aggregator. An event class that others derive
// from, or that should reach handlers of IEvent, registers its bases with ENGINE_REGISTER_TYPE: that
// chain is how a handler of a base event type is found for a derived one.
class IEvent {
public:
    virtual ~IEvent() = default;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IEvent, "Modules.General.Ioc", "IEvent");
