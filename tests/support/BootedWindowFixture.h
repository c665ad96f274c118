#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/BaseAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"
#include "tests/game/Bout/BootedGameFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/WindowFixture.h"

namespace TobbleTestSupport {

inline std::string SizeName(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The sizes the window tests look at: a phone held upright and a desktop window, named "540x960" and
// "1280x720": INSTANTIATE_TEST_SUITE_P(Sizes, <Test>, PhoneAndDesktop(), SizeParamName).
inline auto PhoneAndDesktop() {
    return ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720});
}
inline std::string SizeParamName(const ::testing::TestParamInfo<WindowSize>& row) {
    return SizeName(row.param);
}

// The real start-up in a window of the test's size on a private X server (skipped without Xvfb),
// with a player file written before the boot when the test asks for one. Clicks are the desktop
// mouse's (finger 0); links go to a recording opener, never to the desktop. A test boots with
// PresetPlayerFile and Boot, passes the launch's windows with PassTheLaunch and then drives the game
// by clicks on window elements, waits and pictures compared with stored ones.
class BootedWindowFixture : public WindowFixture<BoutTests::BootedGameFixture>,
                            public ::testing::WithParamInterface<WindowSize> {
protected:
    using EffectGuiBehaviour = Ui::UiManager::EffectGuiBehaviour;
    using WindowType = Ui::UiManager::WindowType;
    using State = Ui::UiManager::EffectGUIBehaviourState;

    // A later launch: the first-start subscription screen was seen, no subscription was bought.
    static constexpr const char* LaterLaunch =
        R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
        R"("StartSubscriptionShown":true,"WasSubscribed":false}})";
    // A later launch at level index 3: past the banner's and the interstitial's minimum level, with
    // the HUD's offers unlocked.
    static constexpr const char* FourthLevel =
        R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
        R"("StartSubscriptionShown":true,"WasSubscribed":false},"CurrentLevel":{"CurrentLevelIndex":3}})";

    // The dialogs are drawn in the window, for the mouse to press.
    BootedWindowFixture() { phoneDialogs = tobble::PhoneDialogs::Drawn; }

    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        engine::Application::SetUrlOpener(nullptr);
        WindowFixture::TearDown();
    }

    WindowSize Size() const override { return GetParam(); }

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
    static std::shared_ptr<Ui::UiManager::IUiScreenManager> Screens() {
        const auto ui = Game::GameServices::GameServicesHub::UiService();
        return ui ? ui->ScreenManager() : nullptr;
    }

    // Frames for the seconds, whatever happens.
    static void Wait(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Whether the window has closed (hidden or destroyed).
    static bool Gone(const std::shared_ptr<EffectGuiBehaviour>& window) {
        return window->CurrentState() == State::Destroyed || window->CurrentState() == State::Hidden;
    }

    // Waits up to 15 s for the launch's warning popup to be Visible; the popup, or nullptr.
    static std::shared_ptr<EffectGuiBehaviour> WaitForTheWarning() {
        std::shared_ptr<EffectGuiBehaviour> warning;
        const bool shown = RunUntil(
            [&warning] {
                const auto popups = Popups();
                warning = popups ? popups->TryGetActivePopup(WindowType::WarningPopup) : nullptr;
                return warning && warning->CurrentState() == State::Visible;
            },
            15.0);
        return shown ? warning : nullptr;
    }

    // After the boot of a later launch: waits for the start-up, clicks the warning's button (unless
    // the launch goes straight to the HUD), closes the sale, waits for the HUD and hides whatever
    // popups the launch goes on opening (three rounds). False, with the failure added, when the
    // start-up or the HUD does not come.
    bool PassTheLaunch() {
        using Game::GameServices::GameServicesHub;
        if (!RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); },
                      15.0)) {
            ADD_FAILURE() << "the start-up did not complete" << Journal();
            return false;
        }
        const auto screens = Screens();
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        std::shared_ptr<EffectGuiBehaviour> warning;
        const auto warned = [&warning] {
            warning = Popups()->TryGetActivePopup(WindowType::WarningPopup);
            return warning && warning->CurrentState() == State::Visible;
        };
        if (RunUntil([&] { return hud() || warned(); }, 15.0) && !hud() && warning) {
            Frames(30);
            ClickOn(*warning, "_NextStepButton");
        }
        CloseTheSale();
        if (!RunUntil(hud, 5.0)) {
            ADD_FAILURE() << "screen " << static_cast<int>(screens->ActiveScreenType());
            return false;
        }
        for (int round = 0; round < 3; ++round) {
            RunUntil(NoPopupsLeft, 5.0);
            Frames(30);
        }
        return true;
    }

    // After the warning has closed: closes the sale, waits for the HUD, then twice, 30 frames apart,
    // for no popup left. False, with the failure added, at the first that does not come.
    bool CloseTheLaunchWindows() {
        CloseTheSale();
        const auto hud = [] {
            const auto screens = Screens();
            return screens && screens->ActiveScreenType() == WindowType::MainUi;
        };
        if (!RunUntil(hud, 5.0)) {
            ADD_FAILURE() << "no HUD after the launch" << Journal();
            return false;
        }
        for (int round = 0; round < 2; ++round) {
            Frames(30);
            if (!RunUntil(NoPopupsLeft, 5.0)) {
                ADD_FAILURE() << Popups()->CountOfActivePopups() << " popups stay open" << Journal();
                return false;
            }
        }
        return true;
    }

    // Hides the popups still open; answers whether none is left.
    static bool NoPopupsLeft() {
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        return Popups()->CountOfActivePopups() == 0;
    }

    // The subscription sale a later launch opens after the warning (none was bought): waits for it
    // (or for the HUD, when the launch skips it) and closes it by a click on its close button.
    static void CloseTheSale() {
        std::shared_ptr<EffectGuiBehaviour> sale;
        const auto open = [&sale] {
            sale = Popups() ? Popups()->TryGetActivePopup(WindowType::Subscription) : nullptr;
            return sale && sale->CurrentState() == State::Visible;
        };
        const auto hud = [] {
            const auto ui = Game::GameServices::GameServicesHub::UiService();
            return ui && ui->ScreenManager()->ActiveScreenType() == WindowType::MainUi;
        };
        if (RunUntil([&] { return open() || hud(); }, 5.0) && !hud() && sale) {
            Frames(10);
            ClickOn(*sale, "_CloseButton");
        }
    }

    static Game::TobbleModule::Tobble* Character() {
        const auto characters = Game::GameServices::GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }

    // Whether the character is on the arena.
    static bool Shown() {
        auto* character = Character();
        auto* data = character != nullptr ? character->DataComponent() : nullptr;
        return data != nullptr && data->GetGameObject().ActiveSelf();
    }

    // Waits up to 5 s for the character on the arena; false, with the failure added, without it.
    bool WaitForTheCharacter() const {
        if (!RunUntil([] { return Shown(); }, 5.0)) {
            ADD_FAILURE() << "no character" << Journal();
            return false;
        }
        return true;
    }

    // A short flick of the mouse from a window point: down, three small moves right, up, then a
    // pause of 20 frames.
    static void FlickAt(const engine::Vector2& at) {
        engine::Input::FingerDown(0, at);
        Frame();
        for (int step = 1; step <= 3; ++step) {
            engine::Input::FingerMove(0, {at.x + 2.0f * static_cast<float>(step), at.y});
            Frame();
        }
        engine::Input::FingerUp(0, {at.x + 6.0f, at.y});
        Frames(20);
    }

    // A flick across the head, through the main camera; only the pause while there is no head or
    // no main camera (the character between a knock-out and its return).
    static void FlickHead() {
        const auto characters = Game::GameServices::GameServicesHub::CharacterService();
        auto* part =
            characters ? characters->GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Head) : nullptr;
        const engine::Camera* camera = engine::Camera::Main();
        if (part == nullptr || part->PartTransform() == nullptr || camera == nullptr) {
            Frames(20);
            return;
        }
        const engine::Vector3 at = camera->WorldToScreenPoint(part->PartTransform()->Position());
        FlickAt({at.x, at.y});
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

    // A point on a popup's dimmed background away from its panel: the top left corner.
    static engine::Vector2 OnTheBackground() {
        return {static_cast<float>(engine::Screen::Width()) * 0.04f,
                static_cast<float>(engine::Screen::Height()) * 0.97f};
    }

    // A mouse click at a window point: down, up two frames later, then a frame.
    static void ClickAt(const engine::Vector2& at) {
        engine::Input::FingerDown(0, at);
        Frames(2);
        engine::Input::FingerUp(0, at);
        Frame();
    }
    static void ClickOn(const EffectGuiBehaviour& window, const char* element) {
        const engine::GameObject* found = window.GetElement(element);
        ASSERT_NE(found, nullptr) << element;
        ClickAt(CentreOnScreen(*found));
    }

    // The banner locks the popup manager holds on the game's ad manager.
    static int BannerLocks() {
        const auto ads = std::dynamic_pointer_cast<Modules::Advertising::BaseAdvertisingManager>(
            Modules::General::Services::AdvertisingManager());
        return ads ? LockProbe::Count(*ads) : -1;
    }

    // The main camera draws nothing while the windows are shot, so the pictures do not depend on
    // where the character's body has come to rest (physics differs between build presets).
    static void HideTheArena() {
        if (engine::Camera* camera = engine::Camera::Main()) {
            camera->SetCullingMask(0);
        }
    }

    // Switches the HUD's canvas on or off (the pictures of the windows over it leave it out).
    static void ShowTheHud(bool shown) {
        if (engine::GameObject* hud = engine::GameObject::Find("MainUiCanvas")) {
            hud->GetComponent<engine::Canvas>()->SetEnabled(shown);
        }
    }

    // With TOBBLE_KEEP_SHOT=<folder>, saves the window there as <size>-<name>.png, for a look.
    void KeepShot(const std::string& name) const {
        if (const char* keep = std::getenv("TOBBLE_KEEP_SHOT")) {
            std::filesystem::create_directories(keep);
            engine::RenderSystem::SaveScreenshot(std::string(keep) + "/" + SizeName(GetParam()) + "-" + name +
                                                 ".png");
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
        return MatchesGoldenImage(shot, reference.string());
    }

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

}  // namespace TobbleTestSupport
