#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DropEvent.h"

namespace Basement::ZuvekFramework::AppEngine {

// Something with an explicit, one-time disposal. Dependants (timers, bus subscriptions, loop members,
// futures) hook `onDrop` so that they are released together with their owner.
class IDroppableItem {
public:
    virtual ~IDroppableItem() = default;

    virtual bool dropped() const = 0;
    virtual DropEvent& onDrop() = 0;
    virtual void Drop() = 0;
    // Makes a dropped item live again; false (and no change) when it was not dropped.
    virtual bool Reuse() = 0;
};

}  // namespace Basement::ZuvekFramework::AppEngine
