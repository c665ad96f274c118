/*
 * Drives the shared static Input state as a host would: device events are fed between frames,
 * Input::BeginFrame turns what has queued up into the state of one frame, and the queries read
 * that state. The fixture builds an Engine for every test, because constructing one puts Input
 * back to its defaults. A press and release fed between the same two frames are spread over two
 * frames, so that neither change is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The step of 0.1 s matters to the touch test that expects a hold of 0.3 s after three frames.
    static void Frame() { Input::BeginFrame(0.1f); }

    // Held only for what its constructor does to Input; no test body uses it. GoogleTest creates a
    // new fixture object per test, so state left by one test does not reach the next.
    Engine engine;
};

// "id:Phase@x,y+dx,dy" for every touch of the frame, in order.
std::vector<std::string> Describe() {
    std::vector<std::string> out;
    // Indexed by the numeric value of TouchPhase, so the order must match the enumerators.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (const Touch& t : Input::Touches()) {
        // Coordinates are truncated to whole numbers, so scripts should use whole positions to
        // keep differences visible.
        out.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
                      std::to_string(static_cast<int>(t.position.x)) + "," +
                      std::to_string(static_cast<int>(t.position.y)) + "+" +
                      std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                      std::to_string(static_cast<int>(t.deltaPosition.y)));
    }
    return out;
}

TEST_F(InputTest, FingersGoThroughTheirPhasesAcrossFrames) {
    struct Step {
        // A plain function pointer, so the lambdas in the script cannot capture anything and spell
        // out their events in full.
        void (*feed)();
        std::vector<std::string> touches;
    };
    const Step script[] = {
        {[] {
             Input::FingerDown(0, {10, 10});
         },
         {"0:Began@10,10+0,0"}},
        {[] {}, {"0:Stationary@10,10+0,0"}},
        {[] {
             Input::FingerMove(0, {12, 10});
             Input::FingerMove(0, {15, 10});  // moves within one frame add up
             Input::FingerDown(1, {50, 50});
         },
         {"0:Moved@15,10+5,0", "1:Began@50,50+0,0"}},
        {[] {
             // A lift at a new position carries the last movement itself: from (15, 10) to (15,
             // 12) the Ended touch has a delta of (0, 2), with no separate Moved.
             Input::FingerUp(0, {15, 12});
         },
         {"0:Ended@15,12+0,2", "1:Stationary@50,50+0,0"}},
        {[] {}, {"1:Stationary@50,50+0,0"}},
        {[] {
             // Finger 0 was lifted two frames ago, so its id is free and the new press shows at
             // once, listed after the older touch.
             Input::FingerCancel(1);
             Input::FingerDown(0, {1, 1});  // a lifted finger id comes back as a new touch
         },
         {"1:Canceled@50,50+0,0", "0:Began@1,1+0,0"}},
        {[] {
             // Here the id is still in use, so this frame shows only Ended and the new press waits
             // for the next one.
             Input::FingerUp(0, {1, 1});
             Input::FingerDown(0, {2, 2});  // lifted and pressed again before the next frame
         },
         {"0:Ended@1,1+0,0"}},
        {[] {}, {"0:Began@2,2+0,0"}},
        {[] {
             Input::FingerMove(7, {9, 9});
         },
         {"0:Stationary@2,2+0,0"}},  // a finger that never went down
    };
    int frame = 0;
    // The steps share one Input state, so each expectation depends on the steps before it;
    // inserting a step can change the later ones.
    for (const Step& step : script) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        step.feed();
        Frame();
        EXPECT_EQ(Describe(), step.touches);
        EXPECT_EQ(Input::TouchCount(), static_cast<int>(step.touches.size()));
    }
}

TEST_F(InputTest, ATapWithinOneFrameIsReportedOverTwoFramesWithItsDuration) {
    Input::FingerDown(3, {5, 5});
    Input::FingerUp(3, {5, 5});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A touch that has just begun has no earlier change to measure from, so its time is zero.
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    Frame();
    Frame();  // the pending lift is not lost, and it comes one frame after the start
    ASSERT_EQ(Input::TouchCount(), 0);

    // Time since the previous change: a held finger's lift reports how long it was held.
    Input::FingerDown(3, {5, 5});
    Frame();
    Frame();
    Frame();
    // The touch began three frames before the frame that reports this lift, so the time is 3 x 0.1
    // = 0.3 s. The stationary frames in between do not restart the count.
    Input::FingerUp(3, {5, 5});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.3f, 1e-5f);
    // With one touch in the frame, index 0 is the last valid one.
    EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeException);
}

TEST_F(InputTest, ButtonsAndKeysAreDownAndUpOnlyInTheirFrame) {
    // Bundles the three flags so that one comparison checks them together for the same frame.
    struct Observed {
        bool held, down, up;
        bool operator==(const Observed&) const = default;
    };
    auto mouse = [] {
        return Observed{Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
    };
    auto key = [] {
        return Observed{Input::GetKey(KeyCode::LeftShift), Input::GetKeyDown(KeyCode::LeftShift),
                        Input::GetKeyUp(KeyCode::LeftShift)};
    };

    Input::SetMouseButton(0, true);
    Input::SetKey(KeyCode::LeftShift, true);
    Frame();
    // The parentheses around Observed keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(mouse(), (Observed{true, true, false}));
    EXPECT_EQ(key(), (Observed{true, true, false}));
    EXPECT_TRUE(Input::AnyKey());
    Input::SetMouseButton(0, true);  // repeated "down" of a held button changes nothing
    Frame();
    EXPECT_EQ(mouse(), (Observed{true, false, false}));
    EXPECT_EQ(key(), (Observed{true, false, false}));
    Input::SetMouseButton(0, false);
    Input::SetKey(KeyCode::LeftShift, false);
    Frame();
    EXPECT_EQ(mouse(), (Observed{false, false, true}));
    EXPECT_EQ(key(), (Observed{false, false, true}));
    Frame();
    EXPECT_EQ(mouse(), (Observed{false, false, false}));

    // A click between two frames: down in one frame, up in the next.
    Input::SetMouseButton(1, true);
    Input::SetMouseButton(1, false);
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // In the frame that reports the release, the button already reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST_F(InputTest, MouseAxesFollowMovementAndResetClearsTheFrame) {
    Input::SetMousePosition({100, 100});
    // This frame makes (100, 100) the reference position, so the next movement is exactly (30,
    // -10).
    Frame();
    Input::SetMousePosition({130, 90});
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::MousePosition().x, 130.0f);
    // The axis is the movement of the frame scaled by 0.1: 30 gives 3 and -10 gives -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_THROW(Input::GetAxis("Horizontal"), ArgumentException);

    Input::ResetInputAxes();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));       // only for the rest of that frame
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // no movement since
}

TEST_F(InputTest, WheelAndTypedTextAddUpBetweenFramesAndLastOneFrame) {
    Input::AddMouseScroll({0, 1});
    Input::AddMouseScroll({0.5f, 2});
    Input::AddText("h");
    Input::AddText("\xC3\xA9!");  // UTF-8 passes through untouched
    // Nothing shows before the frame.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());
    EXPECT_EQ(Input::InputString(), "");
    Frame();
    // Both wheel events are summed per component: (0, 1) + (0.5, 2) = (0.5, 3).
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0.5f, 3}));
    EXPECT_EQ(Input::InputString(), "h\xC3\xA9!");
    Input::ResetInputAxes();  // the wheel is an axis; text is not
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());
    EXPECT_EQ(Input::InputString(), "h\xC3\xA9!");

    Input::AddText("x");
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());
    EXPECT_EQ(Input::InputString(), "x");
    Frame();
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, TheFrameHookRunsAfterTheStateIsAdvancedAndANewEngineStartsFromTheDefaults) {
    int calls = 0;
    bool sawDown = false;
    // The handler captures locals by reference, so it must not run once this test has ended. The
    // second check that calls is still 1 shows that a new Engine drops it.
    Input::UpdateMouse().Add([&] {
        ++calls;
        sawDown = Input::GetMouseButtonDown(0);
    });
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawDown);

    Input::SetAcceleration({0.3f, -0.2f, -0.5f});
    Input::SetTouchSupported(false);
    // The fixture's Engine is still alive here, so the reset comes from constructing the new one,
    // not from destroying the old.
    Engine fresh;
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Input::Acceleration().z, -1.0f);
    EXPECT_EQ(Input::Acceleration().x, 0.0f);
    EXPECT_TRUE(Input::TouchSupported());
    // Button 0 was never released, so only the reset can have cleared it.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
