/*
 * Counts a toast's unscaled seconds down each frame and destroys its object a single time when
 * none are left.
 */
#include "engine/platform_ui/ToastView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

void ToastView::Update() {
    if (_expired) {
        return;
    }
    _remaining -= Time::UnscaledDeltaTime();
    if (_remaining <= 0.0f) {
        _expired = true;
        Object::Destroy(&GetGameObject());
    }
}

}  // namespace engine
