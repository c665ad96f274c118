#pragma once

#include <cstdint>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

namespace Initial {

// The heartbeat of the game's own logic: when created it sets up the engine loops (once per
// process) and starts the application; from then on it runs the FIXED_UPDATE loop on each physics
// step, the timers and the UPDATE loop each frame, the LATE_UPDATE loop late in the frame, and the
// Updater's passes after each of them. It reports pause, focus and quit on the global bus.
class GameLoop final : public engine::ComponentT<GameLoop> {
public:
    // The last pause state the platform reported.
    static inline bool IsPaused = false;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static bool Initialized() noexcept { return initialized; }
    // Forgets that the loops were set up and the pause state (tests).
    static void ResetStatics() noexcept;

private:
    static inline bool initialized = false;

    // Scaled seconds since this driver's first frame, and the whole seconds already reported.
    double scaledSeconds = 0.0;
    std::int64_t reportedSeconds = 0;
};

}  // namespace Initial

ENGINE_REGISTER_TYPE(Initial::GameLoop, "Initial", "GameLoop");
