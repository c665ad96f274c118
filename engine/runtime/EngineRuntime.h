#pragma once

namespace engine {

// Installs the frame hooks of the facilities that engine/scene cannot know about (input, resource
// loading, ...) into the frame driver's slots. Called once by each executable before its first
// frame, and by test fixtures that need input or asynchronous loads. Calling it again does nothing.
class EngineRuntime {
public:
    static void Install();
    static bool IsInstalled();
};

}  // namespace engine
