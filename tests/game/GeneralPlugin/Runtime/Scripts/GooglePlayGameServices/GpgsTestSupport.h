/*
 * Provides the shared fixture for the game service tests: it builds a fake Java side, wipes global
 * state before and after each test, and offers helpers to sign in, wait and inspect calls. Work
 * posted to the Java thread runs beside the test, so a test starts a request, calls Drain and then
 * reads the result. HoldJavaThread stops that thread for tests that must act between a request and
 * its answer.
 */
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/GpgsManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Modules::General::GooglePlayGameServices::test {

// A scene with the thread dispatcher, a fresh Java side with the game service, the shipped settings.
class GpgsTest : public engine::testing::SceneFixture {
protected:
    GpgsTest() {
        // The Java machine is cleared before the fake side is attached to it. The other way round,
        // the reset would act on a machine already in use by the new side.
        engine::JavaVm::Instance().Reset();
        engine::Device::Reset();
        ZkAndroidJavaSingletones::ResetAll();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance());
        engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
    }
    ~GpgsTest() override {
        // The fake side goes first, while the Java machine it was built on has not yet been reset.
        side.reset();
        ZkAndroidJavaSingletones::ResetAll();
        engine::JavaVm::Instance().Reset();
        engine::Device::Reset();
    }
    void SetUp() override {
        SceneFixture::SetUp();
        ThreadDispatcher::Initialize();
    }
    void TearDown() override {
        // The manager is dropped before the dispatcher and the scene, the reverse of the order in
        // which a test brings them up.
        GpgsManager::Reset();
        ThreadDispatcher::Reset();
        SceneFixture::TearDown();
    }
    // A failed ASSERT leaves just this helper, so the calling test runs on, marked as failed.
    void Drain() { ASSERT_TRUE(side->JavaThread().WaitIdle()); }
    engine::FakeZkSocialGpgs& Service() { return side->GameService(); }
    std::vector<engine::JavaCallRecord> Calls(const char* method) {
        return engine::JavaVm::Instance().CallsOf(method);
    }
    // Holds the Java thread until the returned promise is set.
    std::shared_ptr<std::promise<void>> HoldJavaThread() {
        auto release = std::make_shared<std::promise<void>>();
        auto released = release->get_future().share();
        // The shared future lets the posted job be copied. Destroying the promise also ends the
        // wait, so a caller that drops the returned pointer frees the thread at once.
        side->JavaThread().Post([released] { released.wait(); });
        return release;
    }
    // Signs in with both saved-game permissions.
    void SignIn() {
        Service().SetPermissionGranted(1, true);
        Service().SetPermissionGranted(2, true);
        bool signedIn = false;
        GpgsManager::LocalUserGpgs()->Authenticate(
            std::function<void(bool)>([&](bool ok) { signedIn = ok; }));
        // The callback holds a reference to the local flag, so the wait must come before this
        // function returns.
        Drain();
        ASSERT_TRUE(signedIn);
    }

    engine::test::ScratchDataFolder data;
    std::unique_ptr<engine::FakeAndroidSide> side;
};

}  // namespace Modules::General::GooglePlayGameServices::test
