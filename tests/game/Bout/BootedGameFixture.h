#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/tobble/DesktopPhone.h"
#include "app/tobble/GameInstall.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/input/Input.h"
#include "engine/platform/system/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Initial/AppStart.h"
#include "game/Scripts/Initial/GameLoop.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace BoutTests {

// The desktop game booted in-process as app/tobble does headless: the same installation, the
// desktop phone, the shipped resources and a fresh data folder, frames of 1/60 s. The network is
// reported unreachable so that nothing waits on a server. Every global of the game is forgotten
// around each test; this is the one place of this folder that sets up or clears engine state.
class BootedGameFixture : public engine::testing::SceneFixture {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    void SetUp() override {
        SceneFixture::SetUp();
        ForgetGame();
        folder = temp.Path();
        engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
        engine::ApplicationPaths::SetPersistentDataPath((folder / "data").string());
        engine::ApplicationPaths::SetTemporaryCachePath((folder / "cache").string());
        engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
        tobble::InstallGame();
        MakePhone();
        Modules::General::ScreenOrientationSettings::Apply();
        Modules::General::ThreadDispatcher::Initialize();
    }

    void TearDown() override {
        // Quitting writes the player file and ends the game's threads, as at the end of a run.
        engine::Application::Quit();
        ForgetGame();
        // The next test opens the preferences of its own data folder, not this one's deleted file.
        engine::Preferences::Close();
        Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
        phone.reset();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::ApplicationPaths::ResetToDefaults();
        SceneFixture::TearDown();
    }

    // Makes the phone (again, over the data folder set now, as a launch on that folder finds it):
    // headless, with its dialogs as `phoneDialogs` says.
    void MakePhone() {
        Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
        phone.reset();
        phone = std::make_unique<tobble::DesktopPhone>(true, phoneDialogs);
        Modules::General::Notifications::AppNotificationManager::SetPlatform(phone->Notifications());
        Modules::General::AndroidManifestSettings::Apply([this](const std::string& key, int value) {
            phone->Android().Utilities().SetMetaDataInt(key, value);
        });
    }

    static void ForgetGame() {
        // What the desktop game releases on its way out, then every static the game keeps.
        using namespace Basement::ZuvekFramework::AppEngine;
        tobble::UninstallGame();
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
    }

    // Loads the scene "Game" as the application does; its bootstrap brings up the whole start-up.
    static void Boot() { engine::SceneManager::LoadSceneNow(Content::StartupContent::GameScene); }

    static void Frame() { RunFrame(FrameTime); }
    static void Frames(int count) { RunFrames(count, FrameTime); }
    // Runs frames until the condition holds, at most the seconds of frames; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime); ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // As RunUntil, but the start-up also waits on threads (the player file, the platform's answers)
    // that frames alone can outrun on a loaded machine: those get up to half a minute of real time.
    static bool RunUntilStarted(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!RunUntil(done, seconds)) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    static double Now() { return engine::Time::GameTimeAsDouble(); }
    TobbleTestSupport::TempFolder temp{"tobble-scripted-bout"};

    static std::shared_ptr<Ui::UiManager::IUiPopupManager> Popups() {
        return Game::GameServices::GameServicesHub::UiService()->PopupManager();
    }
    static bool Visible(Ui::UiManager::WindowType type) {
        const auto popup = Popups()->TryGetActivePopup(type);
        return popup && popup->CurrentState() == Ui::UiManager::EffectGUIBehaviourState::Visible;
    }
    // A tap of finger 0 at the centre of a window element, through the camera of the window canvases.
    static void TapOn(const Ui::UiManager::EffectGuiBehaviour& window, const char* element) {
        const engine::GameObject* found = window.GetElement(element);
        ASSERT_NE(found, nullptr) << element;
        engine::Vector3 corners[4];
        found->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
        ASSERT_NE(eye, nullptr);
        const engine::Vector3 at =
            eye->GetComponent<engine::Camera>()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        engine::Input::FingerDown(0, {at.x, at.y});
        Frames(2);
        engine::Input::FingerUp(0, {at.x, at.y});
        Frames(2);
    }
    // The device and the game's reachability report a connection from now on.
    static void NetworkUp() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
    }

    std::filesystem::path folder;
    // Recorded, as in a headless run; window suites draw them for the mouse.
    tobble::PhoneDialogs phoneDialogs = tobble::PhoneDialogs::Recorded;
    std::unique_ptr<tobble::DesktopPhone> phone;
};

}  // namespace BoutTests
