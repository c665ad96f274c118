#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render_sdl/SdlWindow.h"
#include "engine/scene/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/RectTransform.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/BaseAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"
#include "tests/engine/render/XvfbDisplay.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/support/GoldenImage.h"

// SDL's D-Bus set-up and Mesa's driver keep allocations until exit on purpose; leak tracking is off
// while the window is open (as in the engine's window tests).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace PopupsWindowTests {

// The window sizes the popups are looked at: a phone held upright and a desktop window.
struct WindowSize {
    int width;
    int height;
};

inline std::string SizeName(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The real start-up in a window of the test's size on a private X server (skipped without Xvfb),
// with a player file written before the boot when the test asks for one. Clicks are the desktop
// mouse's (finger 0); links go to a recording opener, never to the desktop.
class PopupsWindowFixture : public BoutTests::BootedGameFixture,
                            public ::testing::WithParamInterface<WindowSize> {
protected:
    static void SetUpTestSuite() { display = std::make_unique<engine::testing::XvfbDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        BootedGameFixture::SetUp();
        if (!display->Ok()) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::SdlWindow::Options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.vsync = false;
        if (__lsan_disable != nullptr) {
            __lsan_disable();
            leakTrackingOff = true;
        }
        window = engine::SdlWindow::Open(options);
        ASSERT_NE(window, nullptr);
        window->SetReadBack(true);
    }

    void TearDown() override {
        window.reset();
        if (leakTrackingOff) {
            __lsan_enable();
        }
        engine::Application::SetUrlOpener(nullptr);
        BootedGameFixture::TearDown();
    }

    // Writes the player file the boot reads (a later launch's).
    void PresetPlayerFile(const std::string& json) const {
        std::filesystem::create_directories(folder / "data");
        engine::File::WriteAllText((folder / "data" / "Player.json").string(), json);
    }

    // The game's warnings and errors so far, for failure messages.
    std::string Journal() const {
        std::string text;
        for (const auto& entry : log->Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                text += "\n  " + entry.message;
            }
        }
        return text;
    }

    static std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
        const auto ui = Game::GameServices::GameServicesHub::UiService();
        return ui ? ui->PopupManager() : nullptr;
    }

    // The window point (origin bottom left) at the centre of a window element, through the camera
    // of its canvas.
    static engine::Vector2 CentreOnScreen(const engine::GameObject& element) {
        const auto* rect = element.GetComponent<engine::RectTransform>();
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
        const engine::Camera* camera = eye != nullptr ? eye->GetComponent<engine::Camera>() : nullptr;
        if (camera == nullptr) {
            ADD_FAILURE() << "no UiCamera";
            return {centre.x, centre.y};
        }
        const engine::Vector3 at = camera->WorldToScreenPoint(centre);
        return {at.x, at.y};
    }

    // A mouse click at a window point: down, up two frames later, then a frame.
    static void ClickAt(const engine::Vector2& at) {
        engine::Input::FingerDown(0, at);
        Frames(2);
        engine::Input::FingerUp(0, at);
        Frame();
    }
    static void ClickOn(const Ui::UiManager::EffectGuiBehaviour& window, const char* element) {
        const engine::GameObject* found = window.GetElement(element);
        ASSERT_NE(found, nullptr) << element;
        ClickAt(CentreOnScreen(*found));
    }

    // The subscription sale a later launch opens after the warning (none was bought): waits for it
    // (or for the HUD, when the launch skips it) and closes it by a click on its close button.
    static void CloseTheSale() {
        std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> sale;
        const auto open = [&sale] {
            sale = Popups() ? Popups()->TryGetActivePopup(Ui::UiManager::WindowType::Subscription) : nullptr;
            return sale && sale->CurrentState() == Ui::UiManager::EffectGUIBehaviourState::Visible;
        };
        const auto hud = [] {
            const auto ui = Game::GameServices::GameServicesHub::UiService();
            return ui && ui->ScreenManager()->ActiveScreenType() == Ui::UiManager::WindowType::MainUi;
        };
        if (RunUntil([&] { return open() || hud(); }, 5.0) && !hud() && sale) {
            Frames(10);
            ClickOn(*sale, "_CloseButton");
        }
    }

    // The banner locks the popup manager holds on the game's ad manager.
    static int BannerLocks() {
        const auto ads = std::dynamic_pointer_cast<Modules::Advertising::BaseAdvertisingManager>(
            Modules::General::Services::AdvertisingManager());
        return ads ? LockProbe::Count(*ads) : -1;
    }

    // The main camera draws nothing while the popups are shot, so the pictures do not depend on
    // where the character's body has come to rest (physics differs between build presets).
    static void HideTheArena() {
        if (engine::Camera* camera = engine::Camera::Main()) {
            camera->SetCullingMask(0);
        }
    }

    // Saves the window, halves it (2 x 2 box average, to keep the stored pictures small) and
    // compares it with <references>/<size>/<name>.png.
    ::testing::AssertionResult MatchesReference(const std::string& references,
                                                const std::string& name) const {
        const std::string full = (folder / (name + "-full.png")).string();
        if (!engine::RenderSystem::SaveScreenshot(full)) {
            return ::testing::AssertionFailure() << "no screenshot";
        }
        engine::DecodedImage image;
        if (!engine::ImageCodec::ReadPng(full, image)) {
            return ::testing::AssertionFailure() << "cannot read " << full;
        }
        const int w = image.width / 2;
        const int h = image.height / 2;
        std::vector<engine::Color32> half(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const auto p =
                            image.pixels[static_cast<std::size_t>((2 * y + dy) * image.width + 2 * x + dx)];
                        r += p.r;
                        g += p.g;
                        b += p.b;
                    }
                }
                half[static_cast<std::size_t>(y * w + x)] =
                    engine::Color32(static_cast<std::uint8_t>(r / 4), static_cast<std::uint8_t>(g / 4),
                                    static_cast<std::uint8_t>(b / 4), 255);
            }
        }
        const std::string shot = (folder / (name + ".png")).string();
        engine::ImageCodec::WritePng(shot, half, w, h);
        if (const char* keep = std::getenv("TOBBLE_KEEP_SHOT")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(
                shot, std::filesystem::path(keep) / (SizeName(GetParam()) + "-" + name + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        }
        const std::filesystem::path reference =
            std::filesystem::path(references) / SizeName(GetParam()) / (name + ".png");
        if (std::getenv("TOBBLE_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::create_directories(reference.parent_path());
        }
        return TobbleTestSupport::MatchesGoldenImage(shot, reference.string());
    }

    static inline std::unique_ptr<engine::testing::XvfbDisplay> display;
    std::unique_ptr<engine::SdlWindow> window;
    bool leakTrackingOff = false;
    std::vector<std::string> opened;

private:
    // Reads the manager's lock list through a member pointer named in a derived class.
    struct LockProbe : Modules::Advertising::BaseAdvertisingManager {
        static int Count(const Modules::Advertising::BaseAdvertisingManager& manager) {
            const auto& reasons = (manager.*(&LockProbe::lockAdReasons)).at(AdModule::Banner);
            return static_cast<int>(
                std::count(reasons.begin(), reasons.end(), Ui::UiManager::UiPopupManager::LockReason));
        }
    };
};

}  // namespace PopupsWindowTests
