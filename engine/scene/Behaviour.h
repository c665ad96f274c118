#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A component with an enabled switch and the per-frame hooks. Game scripts, colliders, joints and
// renderers derive from it. The frame driver calls Start once before the first update, then the
// fixed-step, per-frame and late hooks while the behaviour is enabled and active; a hook the type
// does not override costs nothing per frame.
class Behaviour : public Component {
public:
    bool Enabled() const noexcept { return EnabledFlag(); }
    // Runs OnEnable/OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }

    // Once, before the first update of any kind, in creation order across objects.
    virtual void Start() {}
    // Every physics step, before the world step.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    // After the animation phase.
    virtual void LateUpdate() {}

    // Application state, sent to the behaviours of active objects.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

}  // namespace engine
