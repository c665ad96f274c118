#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/RenderPass.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class SpriteMask;

// Draws the frame in the frame driver's Render slot: for each enabled camera (render-texture
// cameras first, then by depth) it culls the enabled renderers by layer and view, sorts them
// (sorting group, sorting layer, sorting order, distance, creation), resolves sprite masks into
// stencil commands and collects the geometry into a pass for the back-end. The null back-end is
// installed by default; the desktop executable installs the OpenGL one. Renderers, cameras and
// groups register themselves while enabled. Main thread only.
class RenderSystem {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // Registers the frame hooks (particles after late updates, drawing in the Render slot) once;
    // engine::Engine's constructor does.
    static void EnsureInstalled();

    static void SetDevice(std::unique_ptr<IRenderDevice> device);
    static IRenderDevice& Device();
    // The enabled particle systems of the current engine, in enabling order.
    static StableList<ParticleSystem>& ParticleSystems();

    // Builds and executes every camera's pass now (the Render slot calls it).
    static void RenderFrame();
    // The passes of the last rendered frame, in execution order.
    static const std::vector<RenderPass>& LastPasses();
    // Writes the last presented frame to a PNG; false (and an error line) when the back-end draws
    // nothing or the file cannot be written.
    static bool SaveScreenshot(const std::string& path);

    // --- Registration (components) ----------------------------------------------------------------
    static void Register(Renderer* renderer);
    static void Unregister(Renderer* renderer);
    static void Register(Camera* camera);
    static void Unregister(Camera* camera);
    static void ChangeGroupCount(int delta) noexcept;
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& Cameras();
    static std::size_t RendererCount();
};

}  // namespace engine
