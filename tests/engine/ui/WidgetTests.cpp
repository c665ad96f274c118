/*
 * Drives the interactive widgets both from code and by simulated touches, and checks which
 * callbacks they raise, in what order and how often. Most tests set the widget up first and attach
 * a recording listener afterwards, so the recorded list holds only the changes under test. Touch
 * points are worked out from the rectangles the widgets were placed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ToggleRaisesOncePerRealChangeAndShowsItsGraphic) {
    Image* background = AddImage("Toggle", canvas->GetTransform(), 10, 10, 40, 40);
    Image* check = AddImage("Check", background->GetTransform(), 0, 0, 40, 40);
    auto* toggle = background->GetGameObject().AddComponent<Toggle>();
    toggle->SetGraphic(check);
    toggle->SetIsOn(false);  // set up before listening: no callback
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

    // Setting the value it already has raises nothing.
    toggle->SetIsOn(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(check->Enabled());
    // The point lies inside the 10 to 50 square. The first tap switches on and the second off,
    // which gives the two recorded changes; the silent setter then adds none but still shows the
    // check mark.
    Tap({20, 20});
    Tap({20, 20});
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->Enabled());
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The options start at x = 10, 60 and 110, so the tap at x = 130 below falls on the third,
        // which covers 110 to 150.
        Image* image =
            AddImage("Option" + std::to_string(i), canvas->GetTransform(), 10.0f + 50 * i, 10, 40, 40);
        auto* toggle = image->GetGameObject().AddComponent<Toggle>();
        toggle->SetIsOn(false);  // joined while off, as a menu builds its radio buttons
        toggle->SetGroup(group);
        toggle->SetIsOn(i == 1);
        toggles.push_back(toggle);
    }
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[2]->IsOn());
    for (int i = 0; i < 3; ++i) {
        toggles[i]->OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }

    Tap({130, 20});  // option 2
    // The option that was on reports its switch-off before the new one reports that it is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
    Tap({130, 20});  // the last one on cannot be switched off
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes.size(), 2u);
    // Once the group allows it, the same tap that was refused before leaves no option on.
    group->SetAllowSwitchOff(true);
    Tap({130, 20});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderClampsValuesAndRaisesOnlyOnChange) {
    Image* track = AddImage("Slider", canvas->GetTransform(), 100, 100, 200, 20);
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    Image* fill = AddImage("Fill", track->GetTransform(), 0, 0, 0, 20);
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    slider->SetValue(50);  // out of range: shows the clamped value
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    std::vector<float> changes;
    slider->OnValueChanged().AddListener([&](float v) { changes.push_back(v); });

    // The request is clamped to 20, the value already held, so no change is reported.
    slider->SetValue(25);
    EXPECT_TRUE(changes.empty());
    slider->SetMaxValue(15);  // re-clamps silently
    EXPECT_FLOAT_EQ(slider->Value(), 15.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.4f);
    EXPECT_EQ(changes, (std::vector<float>{12.0f}));
    // 12.4 was rounded to 12, and the fill's right anchor is the value's share of the range: (12 -
    // 10) / (15 - 10) = 0.4.
    EXPECT_NEAR(fill->GetRectTransform()->AnchorMax().x, 0.4f, 1e-6f);

    // A press at three quarters of the track, then a drag to the end.
    Drag({250, 110}, {320, 110}, 2);
    EXPECT_EQ(changes, (std::vector<float>{12.0f, 14.0f, 15.0f}));
}

TEST_F(WidgetTest, DropdownSetFromCodeRaisesWhenTheClampedValueDiffers) {
    Image* box = AddImage("Dropdown", canvas->GetTransform(), 10, 10, 120, 30);
    auto* dropdown = box->GetGameObject().AddComponent<Dropdown>();
    Text* caption = AddElement<Text>("Label", box->GetTransform(), 0, 0, 120, 30);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});

    for (const int selected : {2, 0}) {
        // The way a menu fills it: select -1, clear, add, listen, then choose.
        std::vector<int> calls;
        // The listener of the previous pass refers to a vector that went out of scope with that
        // pass, so it has to go before the value is touched again.
        dropdown->OnValueChanged().RemoveAllListeners();
        // This reset matters for the second pass, which begins with 2 selected. After it and the
        // refill the dropdown stands at 0, so choosing 0 raises no callback while choosing 2
        // raises one.
        dropdown->SetValue(-1);
        dropdown->ClearOptions();
        dropdown->AddOptions(std::vector<std::string>{"x", "y", "z"});
        dropdown->OnValueChanged().AddListener([&](int v) { calls.push_back(v); });
        dropdown->SetValue(selected);
        EXPECT_EQ(calls, selected == 0 ? std::vector<int>{} : std::vector<int>{2}) << selected;
        // The caption shows the chosen option even when no callback was raised.
        EXPECT_EQ(caption->GetText(), selected == 0 ? "x" : "z");
    }
    dropdown->ClearOptions();
    dropdown->SetValue(1);  // no options: ignored
    EXPECT_EQ(dropdown->Value(), 0);
}

TEST_F(WidgetTest, DropdownListChoosesAnOptionByTouch) {
    Image* box = AddImage("Dropdown", canvas->GetTransform(), 10, 200, 120, 30);
    auto* dropdown = box->GetGameObject().AddComponent<Dropdown>();
    Image* panel = AddImage("Template", box->GetTransform(), 0, -90, 120, 90);
    auto* column = panel->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    Image* item = AddImage("Item", panel->GetTransform(), 0, 0, 120, 30);
    auto* itemToggle = item->GetGameObject().AddComponent<Toggle>();
    Text* itemText = AddElement<Text>("Item Label", item->GetTransform(), 0, 0, 120, 30);
    // The template is hidden until the dropdown opens; choosing an item hides it again, as checked
    // at the end.
    panel->GetGameObject().SetActive(false);
    dropdown->SetTemplate(panel->GetRectTransform());
    dropdown->SetItem(itemToggle, itemText);
    dropdown->AddOptions(std::vector<std::string>{"x", "y", "z"});
    std::vector<int> calls;
    dropdown->OnValueChanged().AddListener([&](int v) { calls.push_back(v); });

    // The box covers y from 200 to 230. The template hangs 90 below it, from 110 to 200, which is
    // just enough for three items of 30.
    Tap({50, 210});
    ASSERT_TRUE(dropdown->IsExpanded());
    std::vector<std::string> labels;
    for (Text* text : panel->GetGameObject().GetComponentsInChildren<Text>()) {
        labels.push_back(text->GetText());
    }
    // Exactly three labels means that the template item does not show up as an extra entry beside
    // the options.
    EXPECT_EQ(labels, (std::vector<std::string>{"x", "y", "z"}));
    // Counted from the top, the items cover 170 to 200, 140 to 170 and 110 to 140, so y = 125 hits
    // "z".
    Tap({50, 125});  // the third item, stacked from the top of the list
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(dropdown->Value(), 2);
}

TEST_F(WidgetTest, InputFieldFiltersIntegersAndEndsTheEditOnce) {
    Image* box = AddImage("Input", canvas->GetTransform(), 10, 10, 120, 30);
    auto* field = box->GetGameObject().AddComponent<InputField>();
    Text* shown = AddElement<Text>("Text", box->GetTransform(), 0, 0, 120, 30);
    Text* placeholder = AddElement<Text>("Placeholder", box->GetTransform(), 0, 0, 120, 30);
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    EXPECT_TRUE(placeholder->Enabled());
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->OnValueChanged().AddListener([&](std::string t) { changes.push_back(t); });
    field->OnEndEdit().AddListener([&](std::string t) { ends.push_back(t); });

    // The filter keeps digits and a leading minus: the letter and the second minus are dropped,
    // leaving "-123". Text set from code raises a change but does not end an edit.
    field->SetText("-1a2-3");
    EXPECT_EQ(field->GetText(), "-123");
    EXPECT_EQ(shown->GetText(), "-123");
    EXPECT_FALSE(placeholder->Enabled());
    Tap({20, 20});
    ASSERT_TRUE(field->IsFocused());
    // The edit goes on at the end of the existing text. Only the 4 passes the filter, giving
    // "-1234" in a single change; Backspace returns to "-123" and the 5 makes "-1235".
    field->InsertText("4x");
    field->Backspace();
    field->InsertText("5");
    // The point is outside the box, which covers 10 to 130 by 10 to 40. The end callback comes
    // once, with the final text.
    Tap({300, 250});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"-123", "-1234", "-123", "-1235"}));
    EXPECT_EQ(ends, std::vector<std::string>{"-1235"});
}

TEST_F(WidgetTest, ColorPickerRaisesOnEveryRealChangeIncludingAlpha) {
    Image* area = AddImage("Picker", canvas->GetTransform(), 0, 0, 100, 100);
    auto* picker = area->GetGameObject().AddComponent<ColorPicker>();
    picker->SetCurrentColor(Color::Red());
    std::vector<Color> changes;
    picker->OnValueChanged().AddListener([&](Color c) { changes.push_back(c); });

    // Red already has an alpha of 1, so neither call changes anything and no callback is raised.
    picker->SetCurrentColor(Color::Red());
    picker->SetA(1.0f);
    EXPECT_TRUE(changes.empty());
    picker->SetA(0.25f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].a, 0.25f);
    EXPECT_FLOAT_EQ(changes[0].r, 1.0f);

    // The square is narrower than the whole area: 40 units across gives 0.5 and not 0.4, while 50
    // of 100 units up gives 0.5. Press and release together raise one change, and the hue stays at
    // red's 0.
    Tap({40, 50});  // saturation 0.5, value 0.5 in the square
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(picker->S(), 0.5f, 1e-5f);
    EXPECT_NEAR(picker->V(), 0.5f, 1e-5f);
    EXPECT_NEAR(picker->H(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
