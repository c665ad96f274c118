#pragma once

#include "engine/anim/timeline/Playable.h"

namespace engine {

class INotification;
class Object;

// Implemented by components that take notifications (markers) from a director. The director
// delivers each marker to every receiver on the game object the marker's track is bound to (or on
// the director's own object for timeline-level markers and unbound tracks). context is the object
// bound to the marker's track, or nullptr.
class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(Playable origin, INotification& notification, Object* context) = 0;
};

}  // namespace engine
