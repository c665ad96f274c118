/*
 * Feeds hand-made SDL events to the input backend and checks what the game reads from Input.
 * Helpers fill one event each and pass it to the backend; the effect is read after Frame() has
 * started a new input frame. The order matters: events first, then Frame(), then the expectations.
 * Mouse positions arrive in logical window units from the top left and come out in pixels from the
 * bottom left, so both the scale and the y axis change on the way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/render_sdl/SdlInputBackend.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Window of 200 x 100 logical pixels drawn at twice the density.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override { backend.SetSizes(200, 100, 400, 200); }
    // Declared before `backend`, so it is constructed first and destroyed last.
    Engine engine;

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        backend.HandleEvent(e);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        backend.HandleEvent(e);
    }
    void Wheel(float x, float y, bool flipped = false, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        // The whole-number fields lose fractions, 0.5 becoming 0, so a fractional scroll can only
        // come through the precise fields.
        e.wheel.x = static_cast<Sint32>(x), e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseX = x, e.wheel.preciseY = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        backend.HandleEvent(e);
    }
    void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is never written, so even a text that is too
        // long stays terminated.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        backend.HandleEvent(e);
    }
    static void Frame() { Input::BeginFrame(0.02f); }

    SdlInputBackend backend;
};

TEST_F(SdlInput, MouseIsFingerZeroInBottomLeftPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 25);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // x is 50 * 2 = 100; y is 25 * 2 = 50 from the top, which is 200 - 50 = 150 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 150));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Mouse(SDL_MOUSEMOTION, 60, 25);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Mouse(SDL_MOUSEBUTTONUP, 60, 25);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is visible for one frame and then disappears.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInput, LeftCtrlAddsASecondFingerMirroredAroundTheCentre) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 25);
    Key(SDLK_LCTRL, true);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Mirrored around the centre (200, 100): 2 * 200 - 100 = 300 and 2 * 100 - 150 = 50.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300, 50));
    Mouse(SDL_MOUSEMOTION, 100, 50);  // to the centre: both fingers meet
    Frame();
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(200, 100));
    Key(SDLK_LCTRL, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // The mouse button is still held and did not move in this frame, so only the mirrored finger
    // ends.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(SdlInput, ArrowsTiltAndEscapeIsTheBackKey) {
    Key(SDLK_RIGHT, true);
    Frame();
    EXPECT_GT(Input::Acceleration().x, 0.3f);
    EXPECT_LT(Input::Acceleration().z, 0.0f);
    Key(SDLK_RIGHT, false);
    Key(SDLK_ESCAPE, true);
    Frame();
    // With no arrow held the device lies level again, with gravity along -z alone.
    EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlInput, WheelAndTypedTextReachTheFrame) {
    Wheel(0, 1);
    Wheel(0.5f, -3, true);                  // natural scrolling: the wheel turned the other way
    Wheel(0, 7, false, SDL_TOUCH_MOUSEID);  // synthesised from a touch: ignored like its clicks
    Text("a");
    Text("\xE2\x82\xAC");
    Frame();
    // Everything turned since the last frame is added up: y is 1 + 3 = 4, the flipped -3 counting
    // as +3, and x is the flipped 0.5. The 7 from the touch mouse is left out.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(-0.5f, 4));
    EXPECT_EQ(Input::InputString(), "a\xE2\x82\xAC");
}

// F1 and F2 put a hand of four fingers down beside the mouse's; F1's release lifts one a frame, F2's
// all four in one frame.
TEST_F(SdlInput, FunctionKeysStandInForFourFingers) {
    const auto count = [](TouchPhase phase) {
        int n = 0;
        for (const Touch& touch : Input::Touches()) {
            n += touch.phase == phase ? 1 : 0;
        }
        return n;
    };
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 25);
    Key(SDLK_F1, true);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 5);
    const auto points = SdlInputBackend::StandInFingerPoints(400, 200);
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the mouse's finger, so the hand begins at touch 1.
        EXPECT_EQ(Input::GetTouch(i + 1).fingerId, SdlInputBackend::StandInFirstFinger + i);
        EXPECT_EQ(Input::GetTouch(i + 1).position, points[static_cast<std::size_t>(i)]);
    }
    Mouse(SDL_MOUSEBUTTONUP, 50, 25);
    Key(SDLK_F1, false);
    Frame();
    // Releasing F1 lifts the first finger at once, without waiting for the backend's BeginFrame.
    EXPECT_EQ(count(TouchPhase::Ended), 2);  // the mouse and the first finger of the hand
    for (int frame = 0; frame < 3; ++frame) {
        // Each call lifts one more finger of the hand, and it has to come before Frame() for that
        // frame to see the touch end.
        backend.BeginFrame();
        Frame();
        EXPECT_EQ(count(TouchPhase::Ended), 1) << frame;
    }
    // The last finger ended in the frame before, so nothing is left to lift and no touch remains.
    backend.BeginFrame();
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    Key(SDLK_F2, true);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 4);
    Key(SDLK_F2, false);
    Frame();
    EXPECT_EQ(count(TouchPhase::Ended), 4);
}

}  // namespace
}  // namespace engine
