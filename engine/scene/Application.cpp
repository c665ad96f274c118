/*
 * Keeps the application's settings, identity and life-cycle flags in one state struct held by the
 * engine module, which the static accessors reach through App(). The Notify functions and Quit
 * turn platform changes into notifications: they compare with the stored flag, store the new
 * value, tell the world's behaviours and then raise the static event. OpenURL filters a link
 * before passing it to the replaceable opener or, when none is set, to a desktop process.
 */
#include "engine/scene/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/World.h"

extern char** environ;

namespace engine {

Event<bool> Application::PauseChanged;
Event<bool> Application::FocusChanged;
Event<> Application::Quitting;

namespace {

// The values a new engine starts with. The identity strings hold until SetIdentity replaces them.
struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the platform's "system setting"
    bool runInBackground = false;
    bool debugBuild = false;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    std::string version = "1.0.0";
    std::string identifier = "com.tobble.game";
    std::string productName = "Tobble";
    std::string companyName = "Tobble";
    // Empty means links go to OpenWithDesktop.
    std::function<bool(const std::string&)> opener;
};

}  // namespace

struct Application::State : AppState {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Application::State);

namespace engine {

namespace {

AppState& App() {
    return EngineModule<Application::State>::Require();
}

// Hands the URL to the desktop's opener as one argument (no shell, so nothing in it is interpreted).
bool OpenWithDesktop(const std::string& url) {
    // posix_spawnp takes non-const pointers but does not modify the strings, which makes the casts
    // acceptable. The list must end with a null pointer.
    std::array<char*, 3> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The result is an error number, 0 on success, not -1 with errno. Success means only that the
    // process was started; whether a page really opened is not known here.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("[Application] No desktop opener is available for " + LogText::Escape(url));
        return false;
    }
    // The child must be waited for or it stays a zombie. A detached thread does it so the caller
    // does not block, and takes pid by copy because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 0x7F can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

int Application::TargetFrameRate() noexcept {
    return App().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) noexcept {
    App().targetFrameRate = framesPerSecond;
}

int Application::SleepTimeout() noexcept {
    return App().sleepTimeout;
}

void Application::SetSleepTimeout(int seconds) noexcept {
    App().sleepTimeout = seconds;
}

bool Application::RunInBackground() noexcept {
    return App().runInBackground;
}

void Application::SetRunInBackground(bool run) noexcept {
    App().runInBackground = run;
}

RuntimePlatform Application::Platform() noexcept {
    return RuntimePlatform::Android;
}

// Follows from Platform(), so it is true as long as that reports Android.
bool Application::IsMobilePlatform() noexcept {
    return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhonePlayer;
}

StoreTarget Application::Store() noexcept {
    return StoreTarget::GooglePlay;
}

bool Application::IsDebugBuild() noexcept {
    return App().debugBuild;
}

void Application::SetDebugBuild(bool debug) noexcept {
    App().debugBuild = debug;
}

const std::string& Application::Version() {
    return App().version;
}

const std::string& Application::Identifier() {
    return App().identifier;
}

const std::string& Application::ProductName() {
    return App().productName;
}

const std::string& Application::CompanyName() {
    return App().companyName;
}

// The strings are assigned in place, so a reference obtained earlier from Version() or its
// siblings shows the new text.
void Application::SetIdentity(std::string version, std::string identifier, std::string productName,
                              std::string companyName) {
    AppState& app = App();
    app.version = std::move(version);
    app.identifier = std::move(identifier);
    app.productName = std::move(productName);
    app.companyName = std::move(companyName);
}

bool Application::IsFocused() noexcept {
    return App().focused;
}

bool Application::IsPaused() noexcept {
    return App().paused;
}

bool Application::IsQuitting() noexcept {
    return App().quitting;
}

void Application::NotifyPause(bool paused) {
    if (App().paused == paused) {
        return;
    }
    // Stored before anyone is told, so a callback that reads IsPaused() sees the new value and a
    // nested call with the same value returns at once. NotifyFocus keeps the same order.
    App().paused = paused;
    World::Get().SendApplicationPause(paused);
    PauseChanged.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
    if (App().focused == focused) {
        return;
    }
    App().focused = focused;
    World::Get().SendApplicationFocus(focused);
    FocusChanged.Invoke(focused);
}

void Application::Quit() {
    if (App().quitting) {
        return;
    }
    // Set first so that a handler calling Quit again does not start a second round. Nothing in
    // this file sets it back or ends the process; code that must stop reads IsQuitting().
    App().quitting = true;
    World::Get().SendApplicationQuit();
    Quitting.Invoke();
}

bool Application::IsAllowedUrl(std::string_view url) noexcept {
    static constexpr std::array<std::string_view, 6> schemes = {"http://", "https://",       "market://",
                                                                "amzn://", "samsungapps://", "appmarket://"};
    const bool schemeAllowed = std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
        return StartsWithNoCase(url, scheme);
    });
    // Control characters and spaces have no place in a link and could confuse the opener.
    const bool clean = std::none_of(
        url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    return schemeAllowed && clean;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("[Application] Refused to open a link that is not http(s) or a store link: " +
                     LogText::Escape(url));
        return false;
    }
    // A string_view need not end in a null character, while the desktop opener passes c_str() to
    // the new process, so an owned copy is made.
    const std::string link(url);
    const auto& opener = App().opener;
    // A replacement opener gets only links that passed the check above, and its result is returned
    // unchanged.
    return opener ? opener(link) : OpenWithDesktop(link);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    App().opener = std::move(opener);
}

// Drops listeners only. The pause, focus and quit flags live in the engine's State and are not
// touched.
void Application::ClearEvents() {
    PauseChanged.Clear();
    FocusChanged.Clear();
    Quitting.Clear();
}

}  // namespace engine
