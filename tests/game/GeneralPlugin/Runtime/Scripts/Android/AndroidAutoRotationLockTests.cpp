/*
 * Plays through the rotation lock by setting the four screen permissions, the device's rotation
 * setting and the application focus, then reading the permissions back. The service decides once,
 * at start, whether a lock object is needed; from then on the lock acts when focus is gained.
 * Permissions must therefore be set before StartService, since those are the ones the lock later
 * restores.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLock.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLockService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace AndroidAutoRotationLockTests {
namespace {

using engine::Screen;
using Modules::General::AndroidAutoRotationLock;
using Modules::General::AndroidAutoRotationLockService;
using NativeBridgeTesting::NativeBridgeFixture;
using Permissions = std::array<bool, 4>;

class RotationLockTest : public NativeBridgeFixture {
protected:
    void TearDown() override { NativeBridgeFixture::TearDown(); }
    // The order is portrait, upside down, landscape left, landscape right. Current has to read in
    // the same order, or the comparisons would mix up the directions.
    static void Set(const Permissions& p) {
        Screen::SetAutorotateToPortrait(p[0]);
        Screen::SetAutorotateToPortraitUpsideDown(p[1]);
        Screen::SetAutorotateToLandscapeLeft(p[2]);
        Screen::SetAutorotateToLandscapeRight(p[3]);
    }
    static Permissions Current() {
        return {Screen::AutorotateToPortrait(), Screen::AutorotateToPortraitUpsideDown(),
                Screen::AutorotateToLandscapeLeft(), Screen::AutorotateToLandscapeRight()};
    }
    // Returns how often completion was reported, so a test can demand exactly one call. The
    // service itself is a temporary; what remains after this call is the lock object, which Lock
    // finds by name.
    int StartService() {
        int completed = 0;
        Modules::General::Ioc::ServiceContainer container;
        AndroidAutoRotationLockService().InitializeService(
            container, engine::Delegate<void()>([&] { ++completed; }), nullptr);
        return completed;
    }
    static AndroidAutoRotationLock* Lock() {
        auto* object = engine::GameObject::Find(AndroidAutoRotationLockService::LockObjectName);
        return object != nullptr ? object->GetComponent<AndroidAutoRotationLock>() : nullptr;
    }
};

// With a single direction allowed there is nothing to rotate between, so no lock is made, yet the
// service must still report completion.
TEST_F(RotationLockTest, OnePermissionMakesNoLock) {
    Set({true, false, false, false});
    EXPECT_EQ(StartService(), 1);
    EXPECT_EQ(Lock(), nullptr);
    EXPECT_EQ(AndroidAutoRotationLockService::InitQueueService().Order(), 5);
}

TEST_F(RotationLockTest, SwitchOffLocksAndSwitchOnWithFocusRestores) {
    Set({true, false, true, true});
    side->System().SetSystemSetting("accelerometer_rotation", 0);
    EXPECT_EQ(StartService(), 1);
    auto* lock = Lock();
    ASSERT_NE(lock, nullptr);
    // Objects in this scene survive a scene change, so the lock goes on working after the next
    // load.
    EXPECT_EQ(lock->GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
    // The setting was already 0 at start, so all four permissions are cleared at once, without
    // waiting for a focus change.
    EXPECT_EQ(Current(), (Permissions{false, false, false, false}));

    side->System().SetSystemSetting("accelerometer_rotation", 1);
    Screen::SetAutorotateToPortraitUpsideDown(true);  // another change, overwritten at the focus gain
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(Current(), (Permissions{false, true, false, false})) << "losing focus does nothing";
    engine::Application::NotifyFocus(true);
    // The values from the start come back, not the latest ones: upside down, switched on in
    // between, is false again.
    EXPECT_EQ(Current(), (Permissions{true, false, true, true}));
}

// Without the setting the lock object is still made, but it leaves the permissions alone, both at
// start and on focus gain.
TEST_F(RotationLockTest, MissingSettingKeepsThePermissions) {
    Set({true, true, false, false});
    side->System().SetSystemSetting("accelerometer_rotation", std::nullopt);
    StartService();
    ASSERT_NE(Lock(), nullptr);
    EXPECT_EQ(Current(), (Permissions{true, true, false, false}));
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    EXPECT_EQ(Current(), (Permissions{true, true, false, false}));
    std::size_t warnings = 0;
    for (const auto& entry : log->Entries()) {
        // The comparison adds 1 for each message that carries the tag. The setting is missing at
        // start and again at the focus gain, yet only one warning may appear.
        warnings += entry.message.find("[AutoRotationLock]") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u) << "logged once";
}

}  // namespace
}  // namespace AndroidAutoRotationLockTests
