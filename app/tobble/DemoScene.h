#pragma once

namespace tobble {

// A small scene that shows the renderer working until the game's own scenes exist: an arena
// outline, a few shapes, a masked sprite, a line, a trail and particles.
struct DemoScene {
    static void Build();
};

}  // namespace tobble
