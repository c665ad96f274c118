#pragma once

#include "engine/math/Vector2.h"

namespace Common::Touch {

// A receiver of fingers: the multitouch service offers each new finger to its handlers by descending
// Priority; the first that answers a handler owns the finger and alone gets its updates and end.
class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;

    virtual int Priority() const = 0;
    // The handler that takes the finger, or nullptr.
    virtual ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) = 0;
    virtual void UpdateTouch(int fingerId, const engine::Vector2& position) = 0;
    virtual void EndTouch(int fingerId, const engine::Vector2& position) = 0;
};

}  // namespace Common::Touch
