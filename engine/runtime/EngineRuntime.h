#pragma once

namespace engine {

// Installs the frame hooks of the facilities that engine/scene cannot know about (input, resource
// loading, ...) into the current engine's slots. engine::Engine calls it from its constructor;
// calling it again in the same engine does nothing.
class EngineRuntime {
public:
    static void Install();
    static bool IsInstalled();
};

}  // namespace engine
