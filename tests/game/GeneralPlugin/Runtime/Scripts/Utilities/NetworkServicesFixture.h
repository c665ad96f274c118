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
#include "tests/support/TempFolder.h"

namespace NetworkTesting {

// The native bridge of a fresh device (reachable), a preferences file of its own, the application's
// identity, one scripted loopback server and the wall-clock frame pump.
class NetworkServicesFixture : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void SetUp() override {
        NativeBridgeFixture::SetUp();
        engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
        folder = scratch.Path();
        engine::Preferences::Open((folder / "preferences.sqlite").string());
        Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
            Modules::Networking::NetworkStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        engine::Preferences::Close();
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
    // Named by the process and the test, so that the parent of a killed child can remove it.
    TobbleTestSupport::TempFolder scratch{"tobble-net-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::filesystem::path folder;
};

}  // namespace NetworkTesting
