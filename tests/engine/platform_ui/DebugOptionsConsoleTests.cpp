/*
 * Exercises the drawn debug console against a small option container held in memory. The options
 * wrap getters and setters over plain integers, so an edit can be checked on both sides: in the
 * container's field and in the text drawn in a row or in the pinned strip. Helpers find the parts
 * of a row by object path, and Type takes an input field through a whole edit. The strip appears
 * only once the console is started and an option is pinned, and its handle then opens the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform_ui/UiDebugOptionsConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform_ui/OverlayFixture.h"

namespace engine::testing {
namespace {

// A game's options: a percentage, a counter without range, a read-only text and an action, in two
// categories.
class GameOptions : public IDebugOptionContainer {
public:
    // The values the tests count from: 40 becomes 41, 7 becomes 6, and runs shows up as "build 0".
    // They are public so that a test can also change them behind the console's back.
    int percents = 40;
    int coins = 7;
    int runs = 0;

    // Describes the options anew on each call. The lambdas hold a plain pointer to this container,
    // so they are valid only while it lives. The entries are not in display order, so the order
    // seen in the panel comes from the console.
    std::vector<DebugOption> Options() override {
        std::vector<DebugOption> options(4);
        options[0].memberName = "Percents";
        options[0].category = "Cheats";
        options[0].kind = DebugOptionKind::WholeNumber;
        // Both ends are included: a typed 250 becomes 100, and a step down from 0 stays at 0.
        options[0].range = std::pair{0, 100};
        options[0].getNumber = [this] { return percents; };
        options[0].setNumber = [this](int value) { percents = value; };
        options[1].memberName = "Coins";
        // The one option with a display name. The strip shows it and the list sorts by it, while
        // pinning and the row's object name still use the member name Coins.
        options[1].displayName = "Change coins";
        options[1].category = "Cheats";
        options[1].kind = DebugOptionKind::WholeNumber;
        options[1].getNumber = [this] { return coins; };
        options[1].setNumber = [this](int value) { coins = value; };
        options[2].memberName = "BuildType";
        options[2].category = "Cheats";
        options[2].kind = DebugOptionKind::ReadOnlyText;
        // Depends on runs, so pressing Ping has to change this row too, although the row itself is
        // not touched.
        options[2].getText = [this] { return "build " + std::to_string(runs); };
        options[3].memberName = "Ping";
        options[3].category = "Calls";
        options[3].kind = DebugOptionKind::Action;
        options[3].action = [this] { ++runs; };
        return options;
    }
};

class DebugOptionsConsoleTest : public OverlayFixture {
protected:
    // Gives null when the row or the part does not exist, which the callers turn into a failure.
    GameObject* Row(const std::string& member, const std::string& part) const {
        return Child(console.PanelObject(), "List/Content/Row " + member + "/" + part);
    }

    // A missing object or component is recorded as a failure, so lookups can be nested without
    // null checks, and a missing label cannot pass for an empty one.
    static std::string TextOf(GameObject* object) {
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        if (text == nullptr) {
            ADD_FAILURE() << "no text";
            return {};
        }
        return text->GetText();
    }

    InputField* Field(const std::string& member) const {
        GameObject* object = Row(member, "Field");
        return object != nullptr ? object->GetComponent<InputField>() : nullptr;
    }

    // Follows what a user does: enter the field, change the text, leave it. The frame after that
    // comes before callers compare the option and the field.
    void Type(const std::string& member, const std::string& text) {
        InputField* field = Field(member);
        ASSERT_NE(field, nullptr);
        field->ActivateInputField();
        field->SetText(text);
        field->DeactivateInputField();
        RunFrame();
    }

    std::string FieldText(const std::string& member) const {
        const InputField* field = Field(member);
        // A marker that no expected number equals, so a missing field fails the comparison.
        return field != nullptr ? field->GetText() : "(none)";
    }

    UiDebugOptionsConsole console;
    std::shared_ptr<GameOptions> options = std::make_shared<GameOptions>();
};

TEST_F(DebugOptionsConsoleTest, FirstPinAfterStartBuildsTheStripAtTheTopAndReportsItsRectangle) {
    // Collects one rectangle for each creation, so its size tells how often the strip was built.
    std::vector<Rect> built;
    console.PinnedStripCreated += [&built](const Rect& rect) { built.push_back(rect); };
    console.AddOptionContainer(options);
    EXPECT_TRUE(console.PinOption("BuildType"));  // before Start: pinned, no strip yet
    EXPECT_EQ(console.StripObject(), nullptr);
    console.Start();
    EXPECT_FALSE(console.PinOption("Missing"));
    // Pinning the same option again succeeds but does not list it twice, as the strip's text shows
    // further down.
    EXPECT_TRUE(console.PinOption("BuildType"));
    EXPECT_TRUE(console.PinOption("Percents"));
    ASSERT_EQ(built.size(), 1u);
    RunFrame();

    GameObject* strip = console.StripObject();
    ASSERT_NE(strip, nullptr);
    Vector3 corners[4];
    const auto* rect = strip->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    rect->GetWorldCorners(corners);
    // The reported rectangle starts at the bottom left, like corner 0, and corner 2 lies
    // diagonally opposite. It spans the full screen width of 400.
    EXPECT_FLOAT_EQ(corners[0].x, built[0].x);
    EXPECT_FLOAT_EQ(corners[0].y, built[0].y);
    EXPECT_FLOAT_EQ(corners[2].x, built[0].x + built[0].width);
    EXPECT_FLOAT_EQ(corners[2].y, 300.0f);  // flush with the top of the screen
    EXPECT_FLOAT_EQ(built[0].width, 400.0f);
    EXPECT_NE(Child(strip, IDebugOptionsConsole::StripLabelTextName), nullptr);
    EXPECT_NE(Child(strip, IDebugOptionsConsole::StripBackgroundImageName), nullptr);
    // A read-only text appears as its value alone, a number as name and value, with three spaces
    // between pins.
    EXPECT_EQ(TextOf(Child(strip, "Pinned")), "build 0   Percents = 40");

    // The pins go with their container; the strip stays, empty.
    console.RemoveOptionContainer(options);
    RunFrame();
    EXPECT_EQ(TextOf(Child(strip, "Pinned")), "");
}

TEST_F(DebugOptionsConsoleTest, TapOnTheStripOpensThePanelByCategoryAndItsRowsEditTheOptions) {
    console.Start();
    console.AddOptionContainer(options);
    // Without a pin there would be no strip, and so no handle to open the panel with.
    console.PinOption("Coins");
    RunFrame();
    // Only the strip's left end opens the panel; elsewhere the touch goes to what lies under it.
    Image* under = AddImage("Under", canvas->GetTransform(), 300, 280, 100, 20);
    Button* below = under->GetGameObject().AddComponent<Button>();
    int belowClicks = 0;
    below->OnClick().AddListener([&belowClicks] { ++belowClicks; });
    // The point lies within the button's area, x 300 to 400 and y 280 to 300, at the height of the
    // strip.
    Tap({350, 295});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(console.PanelObject(), nullptr);
    Tap(CentreOf(Child(console.StripObject(), "Handle")));
    ASSERT_NE(console.PanelObject(), nullptr);

    // Categories by name, then options by sort order and shown name.
    std::vector<std::string> listed;
    GameObject* content = Child(console.PanelObject(), "List/Content");
    ASSERT_NE(content, nullptr);
    // Headers and rows are siblings under one parent, so a single list of names checks both the
    // grouping and the order.
    for (Transform* child : content->GetTransform().Children()) {
        listed.push_back(child->GetGameObject().Name());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"Category Calls", "Row Ping", "Category Cheats",
                                                "Row BuildType", "Row Coins", "Row Percents"}));
    EXPECT_EQ(FieldText("Percents"), "40");

    Tap(CentreOf(Row("Percents", "Plus")));
    EXPECT_EQ(options->percents, 41);
    Tap(CentreOf(Row("Coins", "Minus")));
    EXPECT_EQ(options->coins, 6);
    // The strip follows an edit made in the panel without the option being pinned again.
    EXPECT_EQ(TextOf(Child(console.StripObject(), "Pinned")), "Change coins = 6");

    // Typed numbers are clamped to the range; beyond the int range to its end; text is refused.
    Type("Percents", "250");
    EXPECT_EQ(options->percents, 100);
    EXPECT_EQ(FieldText("Percents"), "100");
    // Coins has no range, so the only limit is the largest int, 2147483647.
    Type("Coins", "99999999999");
    EXPECT_EQ(options->coins, INT32_MAX);
    // A lone minus sign is no number: the option keeps 100 and the field shows 100 again.
    Type("Percents", "-");
    EXPECT_EQ(options->percents, 100);
    EXPECT_EQ(FieldText("Percents"), "100");
    // Set directly, past the console. The step down must start from the getter's current 0 and be
    // clamped there; starting from the 100 last shown would give 99.
    options->percents = 0;
    Tap(CentreOf(Row("Percents", "Minus")));
    EXPECT_EQ(options->percents, 0);

    Tap(CentreOf(Row("Ping", "Run")));
    EXPECT_EQ(options->runs, 1);
    EXPECT_EQ(TextOf(Row("BuildType", "Value")), "build 1");

    Tap(CentreOf(Child(console.PanelObject(), "Title Bar/Close")));
    RunFrame();
    EXPECT_EQ(console.PanelObject(), nullptr);
}

}  // namespace
}  // namespace engine::testing
