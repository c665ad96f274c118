/*
 * Owns the desktop window and its OpenGL context, installs the render device and feeds window
 * events to the engine. Open acquires things in a fixed order (video subsystem, window, context,
 * device, frame hooks), and a failed step undoes the earlier ones and returns null. After that the
 * FrameBegin hook runs PumpEvents, which handles quit, size, focus and pause itself and passes
 * other events to the input backend. Close tears down in the reverse order.
 */
#include "engine/render_sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <exception>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render_sdl/GlRenderDevice.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
    // The mouse is the finger: no synthetic mouse events from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[Window] no video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both. The stencil bits serve the mask drawing.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::unique_ptr<SdlWindow> window(new SdlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->_window == nullptr) {
        Log::Error(std::string("[Window] could not open a window: ") + SDL_GetError());
        // With no window, Close would skip the subsystem, so it is released here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        Log::Error(std::string("[Window] no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window->_window);
        // Clearing the pointer keeps the destructor's Close from destroying the window and
        // quitting the subsystem a second time.
        window->_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Typed text is always collected: a desktop keyboard costs nothing while no field is focused,
    // and the UI hands the text only to the focused input field.
    SDL_StartTextInput();
    window->UpdateSizes();
    try {
        auto device = std::make_unique<GlRenderDevice>(window->_window);
        // RenderSystem takes ownership; _device is only a borrowed pointer for SetReadBack and
        // RendererString, and Close clears it when the device is replaced.
        window->_device = device.get();
        RenderSystem::SetDevice(std::move(device));
    } catch (const std::exception& error) {
        Log::Error(std::string("[Window] ") + error.what());
        window->Close();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info(std::string("[Window] video driver ") + (driver != nullptr ? driver : "?") + ", OpenGL on " +
              window->_device->RendererString());
    RenderSystem::EnsureInstalled();
    // The hook captures the raw object, whose address stays the same when the unique_ptr is
    // returned. Close must reset the hook before the object goes away.
    SdlWindow* self = window.get();
    window->_pumpHook = FrameHooks::Add(FramePhase::FrameBegin, FrameHookOrder::FrameBegin::WindowEvents,
                                        "SdlWindow.PumpEvents", [self] { self->PumpEvents(); });
    // Nothing else turns the fed changes into the frame's input state yet; do it while the window is open.
    if (FrameHooks::Count(FramePhase::Input) == 0) {
        window->_inputHook =
            FrameHooks::Add(FramePhase::Input, FrameHookOrder::Input::BeginFrame, "Input.BeginFrame",
                            [] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
    }
    return window;
}

SdlWindow::~SdlWindow() {
    Close();
}

// Can run more than once: each handle is cleared after its release, so a second call, such as the
// destructor's after a failed Open, finds nothing to do. The hooks go first so that no frame pumps
// events into a half-closed window.
void SdlWindow::Close() {
    _pumpHook.Reset();
    _inputHook.Reset();
    if (_device != nullptr) {
        // Frees GPU objects while the context is still current.
        RenderSystem::SetDevice(nullptr);
        _device = nullptr;
    }
    if (_context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        // Balances the SDL_InitSubSystem in Open, once for each window that was opened.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::SetReadBack(bool enabled) {
    if (_device != nullptr) {
        _device->SetReadBack(enabled);
    }
}

// Screen works in drawable pixels, while the input backend needs both sizes to convert mouse
// positions. A square drawable counts as portrait, since landscape needs width strictly above
// height.
void SdlWindow::UpdateSizes() {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
    Screen::SetSize(pixelWidth, pixelHeight);
    Screen::SetOrientation(pixelWidth > pixelHeight ? ScreenOrientation::LandscapeLeft
                                                    : ScreenOrientation::Portrait);
    _input.SetSizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

void SdlWindow::PumpEvents() {
    // Runs before polling so that fingers lift one a frame. An F1 release lifts its first finger
    // during the poll; calling this afterwards would lift a second one in the same frame.
    _input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    // One resize can raise both events; UpdateSizes reads the current sizes
                    // afresh, so repeating it gives the same result.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSizes();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Fingers and buttons are let go before the application hears about the
                        // focus loss.
                        _input.ReleaseAll();
                        Application::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::NotifyPause(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                _input.HandleEvent(event);
                break;
        }
    }
}

}  // namespace engine
