#pragma once

#include "engine/scene/FramePhase.h"

namespace engine {

// Runs frames: advances Time, then every slot of FramePhase in order (physics slots once per fixed
// step that fits the accumulated scaled time). The desktop and headless executables and the test
// fixture are its only callers. Everything it calls goes through FrameHooks or the scene's component
// dispatch, each callback guarded so an exception never stops the frame.
class FrameDriver {
public:
    // One frame in which `deltaSeconds` of wall time passed (headless runs and tests).
    static void RunFrame(double deltaSeconds);
    static void RunFrames(int count, double deltaSeconds);
    // One frame with the wall time elapsed since the previous call (0 for the first).
    static void RunFrame();

    static bool IsInFrame() noexcept;
    // The slot running now (FramePhase::Count between frames).
    static FramePhase CurrentPhase() noexcept;
    // Physics steps taken in the current (or last) frame.
    static int StepsThisFrame() noexcept;

    // Seconds one frame should take for Application::TargetFrameRate (0 when unlimited).
    static double TargetFrameInterval() noexcept;

    // Registers the scene's own work (loads, Start, updates, destruction) in the current engine's
    // slots; engine::Engine calls it first. Calling it again does nothing.
    static void InstallBuiltIns();

    struct State;
};

}  // namespace engine
