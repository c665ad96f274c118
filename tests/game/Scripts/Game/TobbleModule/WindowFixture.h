#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render_sdl/SdlWindow.h"
#include "tests/engine/render/XvfbDisplay.h"

// SDL's D-Bus set-up and Mesa's driver keep allocations until exit on purpose; leak tracking is off
// while the window is open (as in the engine's window tests).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace TobbleTests {

// A character fixture drawn into a real window (200x200 unless given) on a private X server
// (skipped without Xvfb), the window reading its frames back.
template <class TFixture, int Width = 200, int Height = 200>
class WindowFixture : public TFixture {
protected:
    static void SetUpTestSuite() { display = std::make_unique<engine::testing::XvfbDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        TFixture::SetUp();
        if (!display->Ok()) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        engine::SdlWindow::Options options;
        options.width = Width;
        options.height = Height;
        options.vsync = false;
        if (__lsan_disable != nullptr) {
            __lsan_disable();
            leakTrackingOff = true;
        }
        window = engine::SdlWindow::Open(options);
        ASSERT_NE(window, nullptr);
        window->SetReadBack(true);
    }
    void TearDown() override {
        window.reset();
        if (leakTrackingOff) {
            __lsan_enable();
        }
        TFixture::TearDown();
    }

    static inline std::unique_ptr<engine::testing::XvfbDisplay> display;
    std::unique_ptr<engine::SdlWindow> window;
    bool leakTrackingOff = false;
};

}  // namespace TobbleTests
