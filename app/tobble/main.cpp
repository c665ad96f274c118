// Entry point of the desktop program. The game itself is not built yet, so it opens the window on
// a demonstration scene and says so plainly. `--headless --frames N` runs N frames on the null
// back-end (no display needed); `--frames N` also bounds a windowed run.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/tobble/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/render/PhysicsParticleCollisionWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render_sdl/SdlWindow.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/SceneManager.h"

namespace {

// Ctrl-C or a termination request ends the run like closing the window does.
std::atomic<bool> interrupted{false};
extern "C" void OnSignal(int) {
    interrupted = true;
}

struct Options {
    bool headless = false;
    long frames = -1;  // unlimited
    std::string screenshot;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || options.frames < 0) {
                std::fprintf(stderr, "--frames needs a non-negative number\n");
                return false;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tobble [--headless] [--frames N] [--screenshot FILE.png]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    std::puts(
        "Tobble is not playable yet: the game has not been built, so this shows the engine's demonstration "
        "scene.");
    std::fflush(stdout);
    engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
    engine::EngineRuntime::Install();
    engine::PhysicsParticleCollisionWorld::Install();
    engine::SceneManager::RegisterScene("Game", [](engine::Scene) { tobble::DemoScene::Build(); });
    engine::SceneManager::LoadSceneNow("Game");

    if (options.headless) {
        if (options.frames < 0) {
            options.frames = 60;
        }
        for (long frame = 0; frame < options.frames && !engine::Application::IsQuitting(); ++frame) {
            engine::FrameDriver::RunFrame(1.0 / 60.0);
        }
        return 0;
    }

    engine::SdlWindow::Options windowOptions;
    auto window = engine::SdlWindow::Open(windowOptions);
    if (!window) {
        std::fprintf(stderr, "No window could be opened (no display?). Run with --headless instead.\n");
        return 1;
    }
    window->SetReadBack(!options.screenshot.empty());
    // Sound is optional: without an audio device the game runs silent on the null back-end.
    if (auto audio = engine::SdlAudioBackend::Open()) {
        engine::AudioSystem::SetBackend(std::move(audio));
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    for (long frame = 0; !engine::Application::IsQuitting() && (options.frames < 0 || frame < options.frames);
         ++frame) {
        engine::FrameDriver::RunFrame();
        if (interrupted) {
            engine::Application::Quit();
        }
    }
    int status = 0;
    if (!options.screenshot.empty() && !engine::RenderSystem::SaveScreenshot(options.screenshot)) {
        status = 1;
    }
    // The audio device closes before the window shuts SDL down.
    engine::AudioSystem::SetBackend(nullptr);
    window->Close();
    return status;
}
