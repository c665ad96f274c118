#pragma once

#include "engine/math/Color.h"

namespace Content {

// The scenes the game runs in and the templates its start-up needs: "Game" (the main camera with the
// weapons' background tint, the environment root, the slow-motion controller and the entry object
// with the bootstrap), "Base" (the UI camera and canvases, the
// post-effect camera and quad, and the loop driver), and the loading-screen template. One call at
// start-up registers them all.
class StartupContent {
public:
    static constexpr const char* GameScene = "Game";
    static constexpr const char* BaseScene = "Base";
    static constexpr const char* LoadingScreenTemplate = "Templates/LoadingScreen/LoadingScreen";
    // The tint's sorting order: above the arena's background, below its floor and walls.
    static constexpr int BackgroundFadeOrder = -75;

    // What the window shows: the main camera's background, and the loading screen's backdrop.
    static engine::Color BackgroundColor() { return {0.20f, 0.24f, 0.30f, 1.0f}; }
    static engine::Color LoadingScreenColor() { return {0.08f, 0.06f, 0.14f, 1.0f}; }

    static void Register();
};

}  // namespace Content
