#pragma once

#include <memory>
#include <string>

#include "engine/render_sdl/SdlInputBackend.h"
#include "engine/scene/FrameHooks.h"

struct SDL_Window;

namespace engine {

class GlRenderDevice;

// The desktop window: a resizable SDL2 window with an OpenGL 3.3 core context. Open installs the
// OpenGL back-end in the render system and a FrameBegin hook that pumps window events each frame:
// input goes to SdlInputBackend, size changes to Screen, focus and minimising to Application, and
// closing the window asks the application to quit. The executable owns it; Close (or destruction)
// restores the null back-end and shuts SDL's video down.
class SdlWindow {
public:
    struct Options {
        std::string title = "Tobble";
        int width = 540;
        int height = 960;
        bool visible = true;
        bool vsync = true;
    };

    // nullptr (and an error line) when there is no display or no GL 3.3 core context.
    static std::unique_ptr<SdlWindow> Open(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PumpEvents();
    void Close();
    // Read the back buffer at the end of each frame so screenshots can be taken.
    void SetReadBack(bool enabled);
    GlRenderDevice* Device() const noexcept { return _device; }
    SDL_Window* Handle() const noexcept { return _window; }
    SdlInputBackend& InputBackend() noexcept { return _input; }

private:
    SdlWindow() = default;
    void UpdateSizes();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    GlRenderDevice* _device = nullptr;  // owned by the render system while open
    SdlInputBackend _input;
    FrameHookToken _pumpHook;
    FrameHookToken _inputHook;
};

}  // namespace engine
