/*
 * Checks what the installed runtime does inside a frame: input advances before updates, and
 * finished web requests call back on the main thread. The fixture installs the runtime for each
 * test, and the tests then step frames by hand and look at what was recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/FrameHooks.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

// Records the touch phases an Update sees, to show that input is advanced before the updates.
class TouchWatcher : public ComponentT<TouchWatcher> {
public:
    std::vector<TouchPhase> seen;
    void Update() override {
        for (const Touch& touch : Input::Touches()) {
            seen.push_back(touch.phase);
        }
    }
};

class EngineRuntimeTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        EngineRuntime::Install();
    }
};

TEST_F(EngineRuntimeTest, UpdatesSeeTheTouchesOfTheirOwnFrame) {
    auto* watcher = Create("watcher")->AddComponent<TouchWatcher>();
    ASSERT_NE(watcher, nullptr);
    // The first frame sees Began and the second Ended. The third adds nothing, which shows that a
    // lifted finger is gone a frame later.
    Input::FingerDown(0, Vector2(10, 20));
    RunFrame();
    Input::FingerUp(0, Vector2(10, 20));
    RunFrame();
    RunFrame();
    EXPECT_EQ(watcher->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(EngineRuntimeTest, InstallingTwiceAddsNoSecondHook) {
    // SetUp has already installed the runtime, so this count includes its hook.
    const auto before = FrameHooks::Count(FramePhase::Input);
    EngineRuntime::Install();
    EXPECT_EQ(FrameHooks::Count(FramePhase::Input), before);
    EXPECT_TRUE(EngineRuntime::IsInstalled());
}

TEST_F(EngineRuntimeTest, WebRequestsCompleteOnTheMainThreadDuringAFrame) {
    const std::string path = ::testing::TempDir() + "runtime_web_request.txt";
    std::ofstream(path) << "hello";
    auto request = WebRequest::Get("file://" + path);
    int calls = 0;
    bool onMain = false;
    request->SetCompletionCallback([&] {
        ++calls;
        onMain = Thread::IsMainThread();
    });
    request->Send();
    // The request finishes in its own time, so short sleeps alternate with frames. After 500
    // rounds the loop gives up, and the call count then fails the test.
    for (int frame = 0; frame < 500 && calls == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RunFrame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(request->Text(), "hello");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
