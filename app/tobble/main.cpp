// Entry point of the desktop game. It makes the desktop "phone" (the platform stand-ins), registers
// the engine's and the game's content and service classes, and starts the scene "Game", whose
// bootstrap adds "Base" and whose loop driver starts the application. `--headless --frames N` runs
// N frames on the null back-end (no display needed); `--frames N` also bounds a windowed run;
// `--startup-time` prints how long the start-up took to the end of the first interactive frame and
// to the end of the first frame in which a tap reached the game rather than the loading screen (it
// taps with finger 9 every other frame until one does);
// `--network none|carrier|lan` sets the device's internet reachability at start; `--window WxH`
// sizes the window; `--ad-simulator` serves every ad from the ad simulator instead of the mediation
// stand-in; `--weapon ID` selects that weapon once the game is interactive, and in the window the
// keys 1 to 4 select "Finger", "Pistol", "Rock" and "Bat"; `--input-script FILE` plays the touches,
// tilts, weapon switches and trash-bin clears of FILE in a headless run (app/tobble/InputScript.h),
// and a headless run also ends cleanly on Ctrl-C or a termination request. `--dev-tools` adds the
// developer tools' example set to the scene: four fingers open the capture menu (in the window F1
// held, lifted one a frame; F2 lifts its four together and also opens the older menu).
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tobble/DesktopPhone.h"
#include "app/tobble/GameInstall.h"
#include "app/tobble/InputScript.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSpan.h"
#include "engine/input/Input.h"
#include "engine/platform/system/Device.h"
#include "engine/platform/system/WebViews.h"
#include "engine/platform_ui/UiWebView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render_sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Initial/AppStart.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Ctrl-C or a termination request ends the run like closing the window does.
std::atomic<bool> interrupted{false};
extern "C" void OnSignal(int) {
    interrupted = true;
}

void LeakTracking(bool on) {
    if (on && __lsan_enable != nullptr) {
        __lsan_enable();
    } else if (!on && __lsan_disable != nullptr) {
        __lsan_disable();
    }
}

struct Options {
    bool headless = false;
    long frames = -1;  // unlimited
    std::string screenshot;
    bool startupTime = false;
    std::optional<engine::NetworkReachability> network;
    int windowWidth = 0;  // 0: the window's default size
    int windowHeight = 0;
    double clockOffsetHours = 0;  // the device clock moved by the player (to try clock cheats)
    bool adSimulator = false;     // ads from the simulator instead of the mediation stand-in
    std::string weapon;           // selected once the game is interactive
    std::string inputScript;      // played from the first interactive frame (headless)
    bool devTools = false;        // the developer tools' example set in the scene
};

// Asks the weapon switcher for the weapon; false while there is no switcher or switching is off. A
// weapon that cannot be made is logged, not fatal.
bool SelectWeapon(const std::string& id) {
    auto switcher = Game::GameServices::GameServicesHub::WeaponSwitcher();
    if (!switcher || !switcher->IsSwitchEnabled()) {
        return false;
    }
    try {
        switcher->ActivateWeapon(id);
        engine::Log::Info("[tobble] weapon " + id + " selected");
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[tobble] weapon ") + id + ": " + error.what());
    }
    return true;
}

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
        } else if (arg == "--startup-time") {
            options.startupTime = true;
        } else if (arg == "--dev-tools") {
            options.devTools = true;
        } else if (arg == "--ad-simulator") {
            options.adSimulator = true;
        } else if (arg == "--network" && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value == "none") {
                options.network = engine::NetworkReachability::NotReachable;
            } else if (value == "carrier") {
                options.network = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
            } else if (value == "lan") {
                options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
            } else {
                std::fprintf(stderr, "--network needs none, carrier or lan\n");
                return false;
            }
        } else if (arg == "--clock-offset" && i + 1 < argc) {
            char* end = nullptr;
            options.clockOffsetHours = std::strtod(argv[++i], &end);
            if (end == nullptr || *end != '\0' ||
                !(options.clockOffsetHours > -1e6 && options.clockOffsetHours < 1e6)) {
                std::fprintf(stderr, "--clock-offset needs a number of hours\n");
                return false;
            }
        } else if (arg == "--weapon" && i + 1 < argc) {
            options.weapon = argv[++i];
        } else if (arg == "--input-script" && i + 1 < argc) {
            options.inputScript = argv[++i];
        } else if (arg == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.windowWidth, &options.windowHeight) != 2 ||
                options.windowWidth < 1 || options.windowHeight < 1) {
                std::fprintf(stderr, "--window needs WIDTHxHEIGHT\n");
                return false;
            }
        } else {
            std::fprintf(
                stderr,
                "usage: tobble [--headless] [--frames N] [--screenshot FILE.png] [--startup-time] "
                "[--network none|carrier|lan] [--window WxH] [--clock-offset HOURS] [--ad-simulator] "
                "[--weapon ID] [--input-script FILE] [--dev-tools]\n");
            return false;
        }
    }
    return true;
}

// Seconds since the kernel started this process (field 22 of /proc/self/stat, in clock ticks since
// boot, against the boot-time clock), or since main began when that cannot be read.
double SecondsSinceProcessStart(const timespec& mainStart) {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    const long ticks = sysconf(_SC_CLK_TCK);
    if (close != std::string::npos && ticks > 0) {
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        // After the command come the fields from 3 (state) on; the start time is field 22.
        for (int index = 3; index <= 22 && fields >> field; ++index) {
            if (index == 22) {
                return nowSeconds - std::stod(field) / static_cast<double>(ticks);
            }
        }
    }
    return nowSeconds -
           (static_cast<double>(mainStart.tv_sec) + static_cast<double>(mainStart.tv_nsec) * 1e-9);
}

}  // namespace

int main(int argc, char** argv) {
    timespec mainStart{};
    clock_gettime(CLOCK_BOOTTIME, &mainStart);
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    tobble::InputScript script;
    if (!options.inputScript.empty()) {
        std::string error;
        if (!options.headless || !script.Load(options.inputScript, error)) {
            std::fprintf(stderr, "%s\n",
                         options.headless ? error.c_str() : "--input-script needs --headless");
            return 2;
        }
    }
    // The one engine of the process; everything the game builds ends with it, at the end of main.
    engine::Engine engine;
    engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
    tobble::InstallGame();

    // The first interactive frame is the one in which the scene view was asked to initialise.
    bool sceneInitialized = false;
    bool reported = false;
    Initial::AppStart::SceneInitialized() +=
        engine::Delegate<void()>([&sceneInitialized] { sceneInitialized = true; });
    auto reportHook = engine::FrameHooks::Add(engine::FramePhase::Render, 1000, "Tobble.StartupTime", [&] {
        if (sceneInitialized && !reported) {
            reported = true;
            if (options.startupTime) {
                std::printf("startup: first interactive frame ended %.3f s after process start\n",
                            SecondsSinceProcessStart(mainStart));
                std::fflush(stdout);
            }
        }
    });

    // The start-up's end as a player sees it: the first frame in which a tap reaches the game, not
    // the loading screen: the game scene's touch handlers, or the window the launch flow put over
    // the scene (a later launch opens its warning popup first). Until then finger 9 taps the middle
    // of the screen every other frame (down, then up the next frame).
    constexpr int ProbeFinger = 9;
    bool tapReached = false;
    bool tapReported = false;
    bool probeDown = false;
    std::shared_ptr<Common::Touch::MultitouchInputService> touches;
    auto probeHook = engine::FrameHooks::Add(engine::FramePhase::FrameBegin, 1000, "Tobble.StartupTap", [&] {
        if (!options.startupTime || tapReached) {
            return;
        }
        if (!touches) {
            touches = Game::GameServices::GameServicesHub::MultitouchInputService();
            if (touches) {
                touches->beforeTouchStartHandled += engine::Delegate<void(int)>(
                    [&tapReached](int finger) { tapReached = tapReached || finger == ProbeFinger; });
            }
        }
        const engine::Vector2 middle(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                     static_cast<float>(engine::Screen::Height()) * 0.5f);
        if (probeDown) {
            engine::Input::FingerUp(ProbeFinger, middle);
            probeDown = false;
            return;
        }
        engine::Input::FingerDown(ProbeFinger, middle);
        probeDown = true;
        // A window of the game under the finger takes this tap in this frame's input pass.
        if (engine::EventSystem* events = engine::EventSystem::Current(); events != nullptr && touches) {
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(middle, hits);
            const engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
            bool onLoadingScreen = false;
            for (const engine::Transform* at = top != nullptr ? &top->GetTransform() : nullptr; at != nullptr;
                 at = at->Parent()) {
                onLoadingScreen = onLoadingScreen || at->GetGameObject().Name() == "LoadingScreenCanvas";
            }
            tapReached = top != nullptr && !onLoadingScreen;
        }
    });
    auto tapReportHook =
        engine::FrameHooks::Add(engine::FramePhase::Render, 1001, "Tobble.StartupTapTime", [&] {
            if (tapReached && !tapReported) {
                tapReported = true;
                if (probeDown) {
                    engine::Input::FingerUp(ProbeFinger, {0.0f, 0.0f});  // lifted before the next frame
                    probeDown = false;
                }
                std::printf("startup: first tap reached the game %.3f s after process start\n",
                            SecondsSinceProcessStart(mainStart));
                std::fflush(stdout);
            }
        });

    // The weapon of --weapon once interactive; in the window the keys 1 to 4 pick one (until the
    // shop's cards do).
    bool weaponSelected = options.weapon.empty();
    auto weaponHook = engine::FrameHooks::Add(engine::FramePhase::Update, 1000, "Tobble.WeaponKeys", [&] {
        if (!sceneInitialized) {
            return;
        }
        if (!weaponSelected) {
            weaponSelected = SelectWeapon(options.weapon);
        }
        if (options.headless) {
            return;
        }
        const std::pair<engine::KeyCode, const char*> keys[] = {{engine::KeyCode::Alpha1, "Finger"},
                                                                {engine::KeyCode::Alpha2, "Pistol"},
                                                                {engine::KeyCode::Alpha3, "Rock"},
                                                                {engine::KeyCode::Alpha4, "Bat"}};
        for (const auto& [key, id] : keys) {
            if (engine::Input::GetKeyDown(key)) {
                SelectWeapon(id);
            }
        }
    });

    if (options.network) {
        engine::Device::SetInternetReachability(*options.network);
    }
    Modules::Advertising::EditorAdvertisingServiceImplementor::SetSimulatorEnabled(options.adSimulator);
    auto phone = std::make_unique<tobble::DesktopPhone>(options.headless);
    Modules::General::Notifications::AppNotificationManager::SetPlatform(phone->Notifications());
    engine::DeviceClock::SetUtcOffsetTicks(engine::TimeSpan::FromHours(options.clockOffsetHours).Ticks());
    // Before the first scene: the manifest's meta-data on the Android side, the build's rotation
    // permissions, and the native bridge's main thread.
    Modules::General::AndroidManifestSettings::Apply([&phone](const std::string& key, int value) {
        phone->Android().Utilities().SetMetaDataInt(key, value);
    });
    Modules::General::ScreenOrientationSettings::Apply();
    Modules::General::ThreadDispatcher::Initialize();
    engine::SceneManager::LoadSceneNow(Content::StartupContent::GameScene);
    if (options.devTools) {
        tobble::AddDevTools(*phone);
    }

    // Ctrl-C and a termination request end the run as closing the window does, in both modes.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The script's player reports each knock-out it causes, so a soak can count them.
    if (options.headless && !options.inputScript.empty()) {
        using Damage = Game::TobbleModule::TobbleDamageController;
        Damage::WasKilled() += engine::Delegate<void(const std::string&, const Damage::WeaponConfigPtr&)>(
            [](const std::string& source, const Damage::WeaponConfigPtr&) {
                engine::Log::Info("[tobble] knock-out by " + source);
            });
    }
    std::int64_t interactiveFrame = 0;
    const auto frame = [&options, &script, &interactiveFrame, &sceneInitialized] {
        if (options.headless) {
            if (sceneInitialized) {
                script.Apply(interactiveFrame++, [](const std::string& id) { SelectWeapon(id); });
            }
            engine::FrameDriver::RunFrame(1.0 / 60.0);
        } else {
            engine::FrameDriver::RunFrame();
        }
        if (interrupted) {
            engine::Application::Quit();
        }
    };
    if (options.headless && options.frames < 0) {
        options.frames = 60;
    }
    std::unique_ptr<engine::SdlWindow> window;
    if (!options.headless) {
        engine::SdlWindow::Options windowOptions;
        if (options.windowWidth > 0) {
            windowOptions.width = options.windowWidth;
            windowOptions.height = options.windowHeight;
        }
        // SDL's D-Bus set-up and the GL driver keep allocations until exit on purpose; leak tracking
        // is off while the window lives (as in the window tests).
        LeakTracking(false);
        window = engine::SdlWindow::Open(windowOptions);
        if (!window) {
            LeakTracking(true);
            std::fprintf(stderr, "No window could be opened (no display?). Run with --headless instead.\n");
            return 1;
        }
        window->SetReadBack(!options.screenshot.empty());
        // Pages are drawn on screen; headless runs keep the recording web view.
        engine::WebViews::SetFactory([] { return std::make_unique<engine::UiWebView>(); });
        // Sound is optional: without an audio device the game runs silent on the null back-end.
        if (auto audio = engine::SdlAudioBackend::Open()) {
            engine::AudioSystem::SetBackend(std::move(audio));
        }
    }
    for (long count = 0; !engine::Application::IsQuitting() && (options.frames < 0 || count < options.frames);
         ++count) {
        frame();
    }
    int status = 0;
    if (window && !options.screenshot.empty() && !engine::RenderSystem::SaveScreenshot(options.screenshot)) {
        status = 1;
    }
    // Every way out (the window closed, Ctrl-C, a termination request, the end of --frames) leaves
    // as a phone's game is left: to the background first, so the services that act there do (the
    // reminders are handed to the platform), then quitting, which writes the player file's pending
    // change and drains its save thread, then the preferences written since their last save.
    engine::Application::NotifyPause(true);
    phone->Android().JavaThread().WaitIdle();
    frame();  // what the background handlers handed to the main thread
    engine::Application::Quit();
    engine::Preferences::Save();
    if (window) {
        // The audio device closes before the window shuts SDL down.
        engine::AudioSystem::SetBackend(nullptr);
        window->Close();
        window.reset();
        LeakTracking(true);
    }
    if (options.startupTime && !reported) {
        std::printf("startup: the game never became interactive\n");
        status = status == 0 ? 3 : status;
    } else if (options.startupTime && !tapReported) {
        std::printf("startup: no tap reached the game\n");
        status = status == 0 ? 3 : status;
    }
    // The game's globals go while the engine lives; the phone and then the engine end with main.
    tobble::UninstallGame();
    Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
    phone.reset();
    std::fflush(nullptr);
    return status;
}
