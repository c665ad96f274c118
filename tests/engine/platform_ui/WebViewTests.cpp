/*
 * Loads a small page from a temporary folder into the desktop web view, records its callbacks in
 * order and presses the panel's buttons. Loading, showing and drawing are separate steps: the
 * title is known after Load, the panel is visible after Show, and a frame runs before its buttons
 * are tapped. A second test feeds the title parser directly, without a view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform_ui/UiWebView.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform_ui/OverlayFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

// The desktop web view: a local page as a panel with its title and the page's two messages.
class UiWebViewTest : public OverlayFixture {
protected:
    TobbleTestSupport::TempFolder folder{"tobble-webview"};
};

TEST_F(UiWebViewTest, ALocalPageShowsItsTitleAndSendsCloseAndOpen) {
    const std::string page = (folder.Path() / "page.html").string();
    // The upper-case tag and the padded text must still give "Other Game", so tag case is ignored
    // and outer spaces are dropped.
    File::WriteAllText(page, "<html><head><TITLE> Other Game </TITLE></head><body>play</body></html>");
    UiWebView view;
    std::vector<std::string> seen;
    view.OnPageFinished +=
        [&](int status, const std::string&) { seen.push_back("finished " + std::to_string(status)); };
    view.OnPageErrorReceived += [&](int, const std::string&) { seen.push_back("error"); };
    view.OnMessageReceived += [&](const WebViewMessage& message) { seen.push_back(message.path); };
    view.SetFrame({0, 0, 400, 300});
    view.Load("file://" + page);
    EXPECT_EQ(view.Title(), "Other Game");
    EXPECT_FALSE(view.IsVisible()) << "shown only when asked";
    bool shown = false;
    view.Show(true, 0.1f, [&] { shown = true; });
    // The callback must have run by the time Show returns, with no frame in between.
    EXPECT_TRUE(shown);
    ASSERT_TRUE(view.IsVisible());
    RunFrame();
    EXPECT_EQ(Child(view.Panel(), "Page/Title")->GetComponent<Text>()->GetText(), "Other Game");
    Tap(CentreOf(Child(view.Panel(), "Page/Open")));
    Tap(CentreOf(Child(view.Panel(), "Page/Close")));
    EXPECT_EQ(seen, (std::vector<std::string>{"finished 200", "open", "close"}));

    view.Hide(true, 0.1f);
    EXPECT_FALSE(view.IsVisible());
    view.Load("https://example.com/");
    EXPECT_EQ(seen.back(), "error") << "no network pages";
    view.Destroy();
    RunFrame();
    EXPECT_EQ(view.Panel(), nullptr);
}

TEST_F(UiWebViewTest, TheTitleIsReadFromThePage) {
    struct Case {
        const char* html;
        const char* title;
    };
    // Attributes and line breaks around the text are accepted; a page without a title, or with one
    // that is never closed, gives an empty string.
    for (const Case c : {Case{"<title>A</title>", "A"}, Case{"<title lang=\"en\">\n B c \n</title>", "B c"},
                         Case{"<p>no title</p>", ""}, Case{"<title>cut", ""}}) {
        EXPECT_EQ(UiWebView::TitleOf(c.html), c.title) << c.html;
    }
}

}  // namespace
}  // namespace engine::testing
