#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/UaUtilities/Runtime/V2/V1Bridge.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevMenuTests {
namespace {

using namespace UaMenu;

class V1BridgeTest : public DevMenuFixture {};

// The older menu's calls become capture-menu widgets with their values set before adding: a dropdown
// at 2 opens at 2 without a callback; switches become dropdowns calling their own form; the slider
// keeps a value set before its range.
TEST_F(V1BridgeTest, CallsBecomeWidgetsWithoutCallbacks) {
    Menu();
    V1Bridge bridge;
    std::vector<std::string> calls;
    auto dropdown = bridge.AddDropdownWidget(
        "pick", {"a", "b", "c"}, [&](int i) { calls.push_back("dd" + std::to_string(i)); }, 2);
    EXPECT_EQ(ViewOf<DropdownView>(*dropdown).dropdown->Value(), 2);
    auto byText = bridge.AddSwitchWidget(
        "s1", {"x", "y"}, 0,
        std::function<void(const std::string&)>([&](const std::string& t) { calls.push_back("text " + t); }));
    auto byIndex = bridge.AddSwitchWidget("s2", {"x", "y"}, 1, std::function<void(int)>([&](int i) {
                                              calls.push_back("index " + std::to_string(i));
                                          }));
    auto both = bridge.AddSwitchWidget(
        "s3", {"x", "y"}, 0, std::function<void(int, const std::string&)>([&](int i, const std::string& t) {
            calls.push_back("both " + std::to_string(i) + t);
        }));
    auto slider = bridge.AddSlider("level", 20.0f, 10.0f, 30.0f, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(slider->Value(), 20.0f);
    EXPECT_EQ(ViewOf<SliderView>(*slider).slider->Value(), 20.0f);
    byText->SetValue(1);
    byIndex->SetValue(0);
    both->SetValue(1);
    dropdown->SetValue(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"text y", "index 0", "both 1y", "dd0"}));
    EXPECT_EQ(bridge.AddSeparator("title")->ShouldBeSerialized(), false);
}

// A tumbler restored from the saved file calls the older menu's callback with the restored state.
TEST_F(V1BridgeTest, ARestoredTumblerCallsBack) {
    WriteUaData(R"({"appVersion": "1.0.0", "widget_1": {"Value": true}})");
    DevContent::SetIsSerializationEnabled(true);
    Menu();
    V1Bridge bridge;
    std::vector<bool> states;
    auto tumbler = bridge.AddTumblerWidget("sound", false, [&](bool on) { states.push_back(on); });
    EXPECT_TRUE(tumbler->Value());
    EXPECT_EQ(states, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace DevMenuTests
