#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

// The platform the application reports. The build reports the phone platform, so the game's
// platform paths run (against the stand-ins of engine/platform).
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

// The store the build targets.
enum class StoreTarget { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

// Facts about the running application and its life: frame rate and screen settings, identity,
// platform, pause/focus/quit notifications and opening URLs. The window or headless executable feeds
// the notifications; game code reads the facts and listens. Main thread only.
class Application {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    static constexpr int NeverSleep = -1;

    // -1 means the platform default (unlimited on desktop).
    static int TargetFrameRate() noexcept;
    static void SetTargetFrameRate(int framesPerSecond) noexcept;
    // Seconds without input before the screen dims; NeverSleep keeps it on.
    static int SleepTimeout() noexcept;
    static void SetSleepTimeout(int seconds) noexcept;
    static bool RunInBackground() noexcept;
    static void SetRunInBackground(bool run) noexcept;

    static RuntimePlatform Platform() noexcept;
    static bool IsMobilePlatform() noexcept;
    static bool IsEditor() noexcept { return false; }
    static StoreTarget Store() noexcept;
    // Debug builds log more; settable for tests.
    static bool IsDebugBuild() noexcept;
    static void SetDebugBuild(bool debug) noexcept;

    static const std::string& Version();
    static const std::string& Identifier();
    static const std::string& ProductName();
    static const std::string& CompanyName();
    // The executable sets these at start-up (from its build information).
    static void SetIdentity(std::string version, std::string identifier, std::string productName,
                            std::string companyName);

    // --- Life ------------------------------------------------------------------------------------
    static bool IsFocused() noexcept;
    static bool IsPaused() noexcept;
    static bool IsQuitting() noexcept;
    // Fed by the platform layer (window minimised/restored, focus changes). Each change is sent to
    // the behaviours of active objects (OnApplicationPause/Focus) and then raised on the event;
    // repeating the current state does nothing.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Sends OnApplicationQuit, raises Quitting and asks the main loop to end. Once only.
    static void Quit();

    static Event<bool> PauseChanged;
    static Event<bool> FocusChanged;
    static Event<> Quitting;

    // --- URLs ------------------------------------------------------------------------------------
    // Opens an http(s) page or a store link ("market:", "amzn:", "samsungapps:", "appmarket:") with
    // the desktop's opener, without a shell. Anything else is refused and logged; false then.
    static bool OpenURL(std::string_view url);
    // Replaces the opener (tests, platform stand-ins); nullptr restores the desktop one.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static bool IsAllowedUrl(std::string_view url) noexcept;

private:
    friend class Engine;
    // The events outlive engines (they are static members); each engine's end drops its listeners.
    static void ClearEvents();
};

}  // namespace engine
