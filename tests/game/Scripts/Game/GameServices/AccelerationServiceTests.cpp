/*
 * Feeds accelerometer readings in through the engine's input state and checks the direction the
 * service takes from them on an update pass.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"

namespace AccelerationServiceTests {
namespace {

using Game::GameServices::AccelerationServices::AccelerationService;

class AccelerationServiceTest : public TobbleTests::LoopTest {
protected:
    // The reading is static input state, so it goes back to lying flat here; a tilt would
    // otherwise leak into the next test.
    void TearDown() override {
        engine::Input::SetAcceleration({0.0f, 0.0f, -1.0f});
        LoopTest::TearDown();
    }
};

TEST_F(AccelerationServiceTest, DirectionFollowsTheAccelerometerOnEveryUpdatePass) {
    AccelerationService service;
    engine::Input::SetAcceleration({0.0f, 0.0f, -1.0f});  // lying flat
    Update();
    EXPECT_EQ(service.GetDirection(), engine::Vector3(0.0f, 0.0f, 0.0f));

    engine::Input::SetAcceleration({0.2f, -0.1f, -0.9f});
    EXPECT_EQ(service.GetDirection(), engine::Vector3(0.0f, 0.0f, 0.0f)) << "read on the pass, not before";
    Update();
    // The x and y readings come out scaled by 30: 0.2 gives 6 and -0.1 gives -3. The z reading of
    // -0.9 is dropped.
    EXPECT_FLOAT_EQ(service.direction.x, 6.0f);
    EXPECT_GT(service.direction.x, AccelerationService::Threshold);
    EXPECT_FLOAT_EQ(service.direction.y, -3.0f);
    EXPECT_EQ(service.direction.z, 0.0f);
}

}  // namespace
}  // namespace AccelerationServiceTests
