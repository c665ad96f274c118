/*
 * Drives the recording web view, video player and debug console by hand and compares what they
 * report with what is expected. The web view and player tests subscribe first, appending one
 * string per callback to a list, so a single comparison at the end covers both which callbacks
 * came and in what order. No test waits on a thread or a real clock: pages, messages and playback
 * time move only when the test calls for it.
 */
#include <gtest/gtest.h>

#include "engine/platform/debug/RecordingDebugOptionsConsole.h"
#include "engine/platform/system/RecordingVideoPlayer.h"
#include "engine/platform/system/RecordingWebView.h"
#include "engine/storage/File.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

TEST(WebViewMessageTest, SplitsSchemePathAndDecodedArguments) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* path;
        std::map<std::string, std::string> args;
    };
    // The cases fix the parsing rules: a trailing slash is dropped from the path, values are
    // percent-decoded and a plus becomes a space, so from=end+card reads "end card". A name
    // without an equals sign is kept with an empty value, just like x= with nothing after it. Text
    // without a scheme separator becomes the path whole, with an empty scheme.
    const Case cases[] = {
        {"zkad://close", "zkad", "close", {}},
        {"zkad://close/", "zkad", "close", {}},
        {"zkad://open?url=https%3A%2F%2Fexample.com%2Fa%3Fb%3D1&from=end+card",
         "zkad",
         "open",
         {{"url", "https://example.com/a?b=1"}, {"from", "end card"}}},
        {"zkad://open?flag&x=", "zkad", "open", {{"flag", ""}, {"x", ""}}},
        {"no-scheme", "", "no-scheme", {}},
    };
    for (const auto& c : cases) {
        auto message = WebViewMessage::Parse(c.url);
        EXPECT_EQ(message.scheme, c.scheme) << c.url;
        EXPECT_EQ(message.path, c.path) << c.url;
        EXPECT_EQ(message.args, c.args) << c.url;
        EXPECT_EQ(message.rawMessage, c.url);
    }
}

TEST(RecordingWebViewTest, LoadsLocalPagesAndAsksBeforeClosing) {
    ScratchDataFolder data;
    const auto page = data.Path() + "/ad.html";
    File::WriteAllText(page, "<html></html>");
    RecordingWebView view;
    std::vector<std::string> seen;
    view.OnPageStarted.Add([&](const std::string& url) { seen.push_back("started " + url); });
    view.OnPageFinished.Add(
        [&](int status, const std::string&) { seen.push_back("finished " + std::to_string(status)); });
    view.OnPageErrorReceived.Add([&](int, const std::string&) { seen.push_back("error"); });
    view.OnMessageReceived.Add(
        [&](const WebViewMessage& message) { seen.push_back("message " + message.path); });

    view.Load("file://" + page);
    // A missing local page still reports its start, then an error in place of the finish, so a
    // listener that waits only for the finish would never hear back.
    view.Load("file://" + data.Path() + "/missing.html");
    bool shown = false;
    view.Show(true, 0.1F, [&] { shown = true; });
    view.SimulateMessage("zkad://close");
    EXPECT_EQ(seen, (std::vector<std::string>{"started file://" + page, "finished 200",
                                              "started file://" + data.Path() + "/missing.html", "error",
                                              "message close"}));
    EXPECT_TRUE(shown);

    // Unlike the events above, this is a single assigned function whose answer is used: returning
    // false refuses the close request, returning true lets it through and hides the view.
    view.OnShouldClose = [] { return false; };
    EXPECT_FALSE(view.SimulateCloseRequest());
    view.OnShouldClose = [] { return true; };
    EXPECT_TRUE(view.SimulateCloseRequest());
    EXPECT_FALSE(view.IsVisible());
}

TEST(RecordingVideoPlayerTest, PreparesKnownClipsAndReportsTheirEnd) {
    RecordingVideoPlayer player;
    std::vector<std::string> seen;
    player.PrepareCompleted.Add([&](IVideoPlayer&) { seen.push_back("prepared"); });
    player.ErrorReceived.Add([&](IVideoPlayer&, const std::string&) { seen.push_back("error"); });
    player.LoopPointReached.Add([&](IVideoPlayer&) { seen.push_back("end"); });
    // Width 640, height 360, 60 frames at 30 per second, so the clip lasts 60 / 30 = 2 seconds.
    // The times and frames expected below follow from that.
    player.AddClip("file:///cache/promo.mp4", {640, 360, 60, 30});

    player.SetUrl("file:///cache/missing.mp4");
    // An address with no clip added for it ends in an error instead of a completed preparation.
    // The player stays usable, and the next SetUrl starts afresh.
    player.Prepare();
    player.SetUrl("file:///cache/promo.mp4");
    // Play without a Prepare call prepares the clip itself, which is where the one "prepared"
    // entry comes from.
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Width(), 640);
    player.Advance(1.0);
    EXPECT_EQ(player.Frame(), 30);
    player.Pause();
    player.Advance(5.0);  // paused: the clock stands
    EXPECT_DOUBLE_EQ(player.Time(), 1.0);
    player.Play();
    // From 1.0 this would reach 2.5, past the end: the time stops at 2.0, playback ends and the
    // end is reported once.
    player.Advance(1.5);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), 2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"error", "prepared", "end"}));
}

// Supplies one option of each kind the console test needs: an unbounded number, a number limited
// to 0 to 100, a read-only text and an action. The number and action callbacks hold a plain
// pointer to this object, so it has to outlive the options it hands out. The list is returned out
// of display order on purpose of the sorting check.
class CheatLikeOptions : public IDebugOptionContainer {
public:
    std::vector<DebugOption> Options() override {
        DebugOption coins{"Coins",
                          "Common Cheats",
                          "Change coins",
                          0,
                          DebugOptionKind::WholeNumber,
                          std::nullopt,
                          [this] { return coinsValue; },
                          [this](int v) { coinsValue = v; },
                          {},
                          {}};
        DebugOption percents{"WeaponPercents",
                             "Common Cheats",
                             "Change percents",
                             0,
                             DebugOptionKind::WholeNumber,
                             std::pair{0, 100},
                             [this] { return percentsValue; },
                             [this](int v) { percentsValue = v; },
                             {},
                             {}};
        DebugOption build{"BuildType",
                          "Common Cheats",
                          "",
                          0,
                          DebugOptionKind::ReadOnlyText,
                          std::nullopt,
                          {},
                          {},
                          [] { return std::string("dev"); },
                          {}};
        DebugOption debugger{"OpenDebugger",
                             "Service calls",
                             "Show debugger",
                             0,
                             DebugOptionKind::Action,
                             std::nullopt,
                             {},
                             {},
                             {},
                             [this] { ++debuggerOpened; }};
        return {debugger, percents, build, coins};
    }
    int coinsValue = 0;
    int percentsValue = 0;
    int debuggerOpened = 0;
};

TEST(RecordingDebugOptionsConsoleTest, OptionsAreListedEditedPinnedAndRemoved) {
    RecordingDebugOptionsConsole console(Rect(0, 0, 100, 20));
    std::vector<Rect> strips;
    console.PinnedStripCreated.Add([&](const Rect& rect) { strips.push_back(rect); });
    auto options = std::make_shared<CheatLikeOptions>();
    console.AddOptionContainer(options);
    EXPECT_TRUE(console.PinOption("BuildType"));  // before Start: no strip yet
    console.Start();
    // Pinning an option that is already pinned succeeds again without a second entry or a second
    // strip, as the counts below show.
    EXPECT_TRUE(console.PinOption("BuildType"));
    EXPECT_FALSE(console.PinOption("Missing"));
    ASSERT_EQ(strips.size(), 1U);
    EXPECT_FLOAT_EQ(strips[0].width, 100);

    std::vector<std::string> order;
    for (const auto& option : console.Options()) {
        order.push_back(option.memberName);
    }
    // The container returned debugger, percents, build, coins. The console puts the "Common
    // Cheats" group before "Service calls" and sorts within the group, as all four share the same
    // order number 0.
    EXPECT_EQ(order, (std::vector<std::string>{"BuildType", "Coins", "WeaponPercents", "OpenDebugger"}));

    // The container's setter stores whatever it is given, so 150 arriving as 100 shows that the
    // range is applied before the setter is called. Coins has no range and takes 500 unchanged.
    EXPECT_TRUE(console.SetNumber("WeaponPercents", 150));
    EXPECT_EQ(options->percentsValue, 100);
    EXPECT_TRUE(console.SetNumber("Coins", 500));
    EXPECT_EQ(options->coinsValue, 500);
    // A read-only text has no number to set, so the call is refused.
    EXPECT_FALSE(console.SetNumber("BuildType", 1));
    EXPECT_TRUE(console.Run("OpenDebugger"));
    EXPECT_EQ(options->debuggerOpened, 1);

    EXPECT_EQ(console.PinnedOptions(), std::vector<std::string>{"BuildType"});
    // Removing the container takes its pins along, so no pinned name is left without an option
    // behind it.
    console.RemoveOptionContainer(options);
    EXPECT_TRUE(console.PinnedOptions().empty());
    EXPECT_TRUE(console.Options().empty());
}

}  // namespace
}  // namespace engine::test
