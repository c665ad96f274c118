#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace bench {

// The benchmark scene as plain data, built the same way through the engine and through raw Box2D:
// a walled arena (floor, walls, roof), a ragdoll of twelve boxes joined by eleven limited hinges,
// and N loose boxes and circles.
struct ArenaScene {
    struct Part {
        engine::Vector2 position;
        engine::Vector2 size;  // boxes; circles use size.x as the radius
        bool circle = false;
        bool dynamic = true;
        bool ragdoll = false;
    };
    struct Hinge {
        int part;                // the part that carries the joint
        int connected;           // the part it hangs from
        engine::Vector2 anchor;  // in the carrying part's space
        float lower;
        float upper;
    };

    std::vector<Part> parts;
    std::vector<Hinge> hinges;

    static ArenaScene Make(int items);
};

}  // namespace bench
