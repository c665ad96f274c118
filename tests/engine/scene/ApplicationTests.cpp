/*
 * Drives Application through its static functions and checks what comes out at three places: the
 * URL opener, the callbacks of a component and the subscribed events. The tests call the notify
 * functions themselves, in place of the platform, and compare the words collected along the way.
 * The opener captures a local vector by reference, so the URL test sets it back to null before it
 * returns.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Turns each callback into a word, so that one vector comparison checks both which callbacks came
// and in what order.
class AppListener : public ComponentT<AppListener> {
public:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

class ApplicationTest : public SceneFixture {};

TEST_F(ApplicationTest, OpensOnlyWebAndStoreLinksThroughTheOpener) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Row {
        const char* url;
        bool allowed;
    };
    for (const Row& row : {Row{"https://example.com/privacy", true}, Row{"HTTP://example.com", true},
                           Row{"market://details?id=com.tobble.game", true},
                           Row{"amzn://apps/android?p=x", true}, Row{"file:///etc/passwd", false},
                           Row{"javascript:alert(1)", false}, Row{"https://example.com/a b", false},
                           Row{"https://x\n--help", false}, Row{"-https://x", false}, Row{"", false}}) {
        EXPECT_EQ(Application::OpenURL(row.url), row.allowed) << row.url;
    }
    // Four rows are allowed, so the opener ran four times: a refused link never reaches it.
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "file:///etc/passwd"));
    // A refused link cannot forge a log line of its own.
    EXPECT_FALSE(Application::OpenURL("https://example.com\r\nX: y"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "https://example.com\\r\\nX: y"));
    EXPECT_FALSE(log->Contains("\nX: y"));
    Application::SetUrlOpener(nullptr);
}

TEST_F(ApplicationTest, PauseFocusAndQuitReachBehavioursThenListeners) {
    auto* listener = GameObject::Create("Loop")->AddComponent<AppListener>();
    std::vector<std::string> raised;
    Application::PauseChanged.Add([&](bool paused) { raised.push_back(paused ? "pause" : "resume"); });
    Application::Quitting.Add([&] { raised.push_back("quit"); });
    Application::NotifyPause(true);
    Application::NotifyPause(true);  // no change, no event
    Application::NotifyFocus(false);
    Application::NotifyPause(false);
    Application::Quit();
    // The second Quit raises nothing more, so both lists below end in a single quit.
    Application::Quit();
    // Only this list has a blur, because the test subscribes no handler for focus changes.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(ApplicationTest, ReportsThePhoneBuild) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::Store(), StoreTarget::GooglePlay);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::IsDebugBuild());
    Application::SetTargetFrameRate(60);
    EXPECT_NEAR(FrameDriver::TargetFrameInterval(), 1.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace engine
