#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"
#include "tests/support/FramePump.h"
#include "tests/support/ScriptedHttpServer.h"

namespace NetworkTesting {

// The native bridge of a fresh device (reachable), a preferences file of its own, the application's
// identity, one scripted loopback server and the wall-clock frame pump.
class NetworkServicesFixture : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void SetUp() override {
        NativeBridgeFixture::SetUp();
        engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
        folder = std::filesystem::temp_directory_path() /
                 ("tobble-net-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Preferences::Open((folder / "preferences.sqlite").string());
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        NativeBridgeFixture::TearDown();
    }
    // Runs wall-clock frames until the condition holds (false after the limit).
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return pump.RunUntil(done, limit);
    }
    void Frames(std::chrono::milliseconds span) { pump.RunFor(span); }
    // Reopens the preferences file as a new process would.
    void Restart() { engine::Preferences::Open((folder / "preferences.sqlite").string()); }
    static Modules::General::Ioc::IServiceContainer& Container() {
        return Modules::General::Services::Container();
    }

    tobble::testing::ScriptedHttpServer server;
    tobble::testing::FramePump pump;
    std::filesystem::path folder;
};

}  // namespace NetworkTesting
