#pragma once

#include "engine/anim/timeline/PropertyName.h"

namespace engine {

// A message the sequencer hands to notification receivers (markers are the usual ones).
class INotification {
public:
    virtual ~INotification() = default;
    virtual PropertyName Id() const = 0;
};

}  // namespace engine
