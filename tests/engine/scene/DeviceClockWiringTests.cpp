#include <gtest/gtest.h>

#include "engine/base/ScopedFakeClock.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

class DeviceClockWiringTest : public SceneFixture {};

// Without the manual clock, the scene's real time and the wall-clock frame driver read the device
// clock, so a test's fake clock steps them.
TEST_F(DeviceClockWiringTest, SceneRealTimeAndFrameDeltasFollowTheDeviceClock) {
    ScopedFakeClock clock(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    ResetScene();  // a new engine's clocks start at the fake clock's now
    Time::UseManualRealtime(false);
    EXPECT_EQ(Time::RealtimeSinceStartupAsDouble(), 0.0);
    clock.Step(TimeSpan::FromSeconds(2.5));
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartupAsDouble(), 2.5);

    FrameDriver::RunFrame();  // the first frame has no previous one
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    clock.Step(TimeSpan::FromMilliseconds(40));
    FrameDriver::RunFrame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.04f, 1e-6f);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 2.54, 1e-9);
    // Changing the device's date moves neither.
    clock.SetUtcNow(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    FrameDriver::RunFrame();
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 2.54, 1e-9);
}

}  // namespace
}  // namespace engine::testing
