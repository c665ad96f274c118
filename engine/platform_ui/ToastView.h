#pragma once

#include "engine/scene/ComponentT.h"

namespace engine {

// Removes a toast's canvas once its time on screen has passed. The time is unscaled, so a paused
// game (time scale 0) still sees its toasts go.
class ToastView final : public ComponentT<ToastView> {
public:
    float Remaining() const noexcept { return _remaining; }
    void SetRemaining(float seconds) noexcept { _remaining = seconds; }

    void Update() override;

private:
    float _remaining = 2.0f;
    bool _expired = false;
};

}  // namespace engine
