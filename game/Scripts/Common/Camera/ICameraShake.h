#pragma once

namespace Common::Camera {

// A shake of the game's main camera, as weapons drive it: one that decays over a time, or one that
// lasts until it is paused or dropped. Drop stops it, puts the camera back and ends it for good.
class ICameraShake {
public:
    virtual ~ICameraShake() = default;

    virtual void SetAxisMultiplier(float x, float y) = 0;
    // Ignored when the time is not positive.
    virtual void ShakeOnce(float time, float amplitude, float frequency) = 0;
    virtual void EnableShake(float amplitude, float frequency) = 0;
    virtual void PauseShake(bool pause) = 0;
    virtual void Drop() = 0;
};

}  // namespace Common::Camera
