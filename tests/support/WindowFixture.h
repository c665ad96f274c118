#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render_sdl/SdlWindow.h"
#include "tests/engine/render/XvfbDisplay.h"

// SDL's D-Bus set-up and Mesa's driver keep allocations until exit on purpose (and Mesa unloads its
// driver, so they cannot be matched by module in a suppression). While a window is open, leak
// tracking is off; a suite's other tests and every other suite are checked as usual.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace TobbleTestSupport {

struct WindowSize {
    int width;
    int height;
};

// A fixture drawn into a real window on a private X server of the suite (skipped without Xvfb), the
// window reading its frames back for screenshots. The window is Width x Height unless the fixture
// answers another size from Size() (a test parameter, say). The base fixture is set up before the
// window opens and torn down after it closes.
template <class TBase, int Width = 200, int Height = 200>
class WindowFixture : public TBase {
protected:
    static void SetUpTestSuite() { display = std::make_unique<engine::testing::XvfbDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        TBase::SetUp();
        if (!display->Ok()) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        const WindowSize size = Size();
        engine::SdlWindow::Options options;
        options.width = size.width;
        options.height = size.height;
        options.vsync = false;
        if (__lsan_disable != nullptr) {
            __lsan_disable();
            leakTrackingOff = true;
        }
        window = engine::SdlWindow::Open(options);
        ASSERT_NE(window, nullptr) << "no GL 3.3 window on " << display->Name();
        window->SetReadBack(true);
    }

    void TearDown() override {
        window.reset();
        if (leakTrackingOff) {
            __lsan_enable();
        }
        TBase::TearDown();
    }

    virtual WindowSize Size() const { return {Width, Height}; }

    static inline std::unique_ptr<engine::testing::XvfbDisplay> display;
    std::unique_ptr<engine::SdlWindow> window;
    bool leakTrackingOff = false;
};

}  // namespace TobbleTestSupport
