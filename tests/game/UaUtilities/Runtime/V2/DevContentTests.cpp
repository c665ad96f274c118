#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevMenuTests {
namespace {

using namespace UaMenu;

class DevContentTest : public DevMenuFixture {
protected:
    // One widget of every saved kind, in this order, with generated ids.
    struct Saved {
        std::shared_ptr<ColorModel> color = std::make_shared<ColorModel>();
        std::shared_ptr<DropdownModel> dropdown = std::make_shared<DropdownModel>();
        std::shared_ptr<FloatInputModel> number = std::make_shared<FloatInputModel>();
        std::shared_ptr<InputModel> text = std::make_shared<InputModel>();
        std::shared_ptr<IntInputModel> whole = std::make_shared<IntInputModel>();
        std::shared_ptr<RadioModel> radio = std::make_shared<RadioModel>();
        std::shared_ptr<SliderModel> slider = std::make_shared<SliderModel>();
        std::shared_ptr<SwitchModel> switcher = std::make_shared<SwitchModel>();
        std::shared_ptr<TumblerModel> tumbler = std::make_shared<TumblerModel>();
        std::shared_ptr<Vector2Model> vector2 = std::make_shared<Vector2Model>();
        std::shared_ptr<Vector3Model> vector3 = std::make_shared<Vector3Model>();
        std::shared_ptr<TransformModel> transform = std::make_shared<TransformModel>();
        std::vector<std::string> calls;

        explicit Saved(engine::Transform& bound) {
            dropdown->SetOptions({"a", "b", "c"});
            radio->SetOptions({"a", "b", "c"});
            switcher->SetOptions({"a", "b", "c"});
            slider->SetMax(10.0f);
            transform->SetTransform(&bound);
            color->onChange = [this](const engine::Color&) { calls.push_back("color"); };
            dropdown->onIndexChange = [this](int) { calls.push_back("dropdown"); };
            number->onChange = [this](float) { calls.push_back("number"); };
            text->onChange = [this](const std::string&) { calls.push_back("text"); };
            whole->onChange = [this](int) { calls.push_back("whole"); };
            radio->onChange = [this](int) { calls.push_back("radio"); };
            slider->onChange = [this](float) { calls.push_back("slider"); };
            switcher->onIndexChange = [this](int) { calls.push_back("switch"); };
            tumbler->onChange = [this](bool) { calls.push_back("tumbler"); };
            vector2->onChange = [this](const engine::Vector2&) { calls.push_back("vector2"); };
            vector3->onChange = [this](const engine::Vector3&) { calls.push_back("vector3"); };
            transform->onChange = [this] { calls.push_back("transform"); };
        }
        void AddTo(DevContent& menu) const {
            menu.AddWidget(color);
            menu.AddWidget(dropdown);
            menu.AddWidget(number);
            menu.AddWidget(text);
            menu.AddWidget(whole);
            menu.AddWidget(radio);
            menu.AddWidget(slider);
            menu.AddWidget(switcher);
            menu.AddWidget(tumbler);
            menu.AddWidget(vector2);
            menu.AddWidget(vector3);
            menu.AddWidget(transform);
        }
    };
};

// A fresh install with saving on writes, at the first close, the file of the transparency slider
// alone: two-space indents, the version first, the slider's members in order and its value 0.
TEST_F(DevContentTest, AFreshInstallWritesTheSliderAtTheFirstClose) {
    DevContent::SetIsSerializationEnabled(true);
    DevContent& menu = Menu();
    std::vector<float> opacities;
    DevContent::OnMenuOpacityChanged() +=
        engine::Delegate<void(float)>([&](float value) { opacities.push_back(value); });
    menu.AddTransparencySlider();
    // The slider starts at 1 unlinked, so its move to 0 always reaches the panel.
    EXPECT_EQ(opacities, (std::vector<float>{0.0f}));
    EXPECT_FALSE(engine::File::Exists(DevContent::UaDataPath()));
    menu.SetActive(true);
    menu.SetActive(false);
    EXPECT_EQ(UaData(),
              "{\n"
              "  \"appVersion\": \"1.0.0\",\n"
              "  \"transparency_slider\": {\n"
              "    \"Label\": \"Прозрачность меню\",\n"
              "    \"Min\": 0.0,\n"
              "    \"Max\": 1.0,\n"
              "    \"Value\": 0.0,\n"
              "    \"WholeNumbers\": false\n"
              "  }\n"
              "}");
    EXPECT_EQ(menu.menuObject->GetColor().a, 0.0f);
    EXPECT_EQ(menu.tabsBackground->GetColor().a, 0.0f);
}

// Every saved kind comes back in the next run of the same version through its setter (its callback
// runs once with the saved value); the bound object moves; a saved label replaces the coded one.
TEST_F(DevContentTest, EverySavedKindRoundTrips) {
    {
        DevContent::SetIsSerializationEnabled(true);
        DevContent& menu = Menu();
        engine::GameObject* object = Create("Object");
        Saved saved(object->GetTransform());
        saved.AddTo(menu);
        saved.color->SetValue({0.5f, 0.25f, 1.0f, 0.75f});
        saved.dropdown->SetValue(2);
        saved.number->SetValue(4.5f);
        saved.text->SetValue("hello");
        saved.whole->SetValue(-3);
        saved.radio->SetValue(1);
        saved.slider->SetValue(6.0f);
        saved.switcher->SetValue(2);
        saved.tumbler->SetValue(true);
        saved.vector2->SetValue({1, 2});
        saved.vector3->SetValue({3, 4, 5});
        saved.transform->SetLocalPosition({7, 8, 0});
        saved.slider->SetLabel("Renamed");
        menu.SaveData();
    }
    Relaunch();
    DevContent::SetIsSerializationEnabled(true);
    DevContent& menu = Menu();
    engine::GameObject* object = Create("Object");
    Saved fresh(object->GetTransform());
    fresh.slider->SetLabel("Coded");
    fresh.AddTo(menu);
    EXPECT_EQ(fresh.calls,
              (std::vector<std::string>{"color", "dropdown", "number", "text", "whole", "radio", "slider",
                                        "switch", "tumbler", "vector2", "vector3", "transform"}));
    EXPECT_TRUE(SameColor(fresh.color->Value(), {0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(fresh.dropdown->Value(), 2);
    EXPECT_EQ(fresh.number->Value(), 4.5f);
    EXPECT_EQ(fresh.text->Value(), "hello");
    EXPECT_EQ(fresh.whole->Value(), -3);
    EXPECT_EQ(fresh.radio->Value(), 1);
    EXPECT_EQ(fresh.slider->Value(), 6.0f);
    EXPECT_EQ(fresh.slider->Label(), "Renamed");
    EXPECT_EQ(ViewOf<SliderView>(*fresh.slider).label->GetText(), "Renamed");
    EXPECT_EQ(fresh.switcher->Value(), 2);
    EXPECT_TRUE(fresh.tumbler->Value());
    EXPECT_TRUE(SameVector(fresh.vector2->Value(), {1, 2}));
    EXPECT_TRUE(SameVector(fresh.vector3->Value(), {3, 4, 5}));
    EXPECT_TRUE(SameVector(object->GetTransform().LocalPosition(), {7, 8, 0}));
}

// Another version's file is ignored silently and rewritten at the next save; an unparsable one is
// reported and ignored; a member of the wrong form is a warning and stops only that widget.
TEST_F(DevContentTest, ForeignMalformedAndMismatchedDataAreIgnored) {
    WriteUaData(R"({"appVersion": "0.9", "widget_1": {"Value": "old"}})");
    {
        engine::ScopedLogCapture logged;
        DevContent::SetIsSerializationEnabled(true);
        auto text = std::make_shared<InputModel>();
        Menu().AddWidget(text);
        EXPECT_EQ(text->Value(), "");
        EXPECT_EQ(logged->Count(), 0u);
        Menu().SaveData();
        EXPECT_NE(UaData().find("\"appVersion\": \"1.0.0\""), std::string::npos);
    }
    Relaunch();
    WriteUaData("{\"appVersion\": ");
    {
        engine::ScopedLogCapture logged;
        DevContent::SetIsSerializationEnabled(true);
        EXPECT_TRUE(logged->Contains(engine::LogLevel::Error, DevContent::MalformedMessage));
    }
    Relaunch();
    WriteUaData(
        R"({"appVersion": "1.0.0", "widget_1": {"Label": "kept", "Value": "not a number", "Placeholder": 1},
                   "widget_2": {"Value": 3, "Unknown": true}, "widget_3": {"Value": 1e30},
                   "widget_4": {"Value": -1e300}})");
    engine::ScopedLogCapture logged;
    DevContent::SetIsSerializationEnabled(true);
    auto whole = std::make_shared<IntInputModel>();
    auto other = std::make_shared<IntInputModel>();
    auto huge = std::make_shared<IntInputModel>();
    auto tiny = std::make_shared<FloatInputModel>();
    Menu().AddWidget(whole);
    Menu().AddWidget(other);
    Menu().AddWidget(huge);
    Menu().AddWidget(tiny);
    EXPECT_EQ(whole->Label(), "kept");
    EXPECT_EQ(whole->Value(), 0);
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Warning, "widget_1"));
    EXPECT_EQ(other->Value(), 3);
    // Numbers the widget's type cannot hold are malformed entries, not wrapped values.
    EXPECT_EQ(huge->Value(), 0);
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Warning, "widget_3"));
    EXPECT_EQ(tiny->Value(), 0.0f);
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Warning, "widget_4"));
}

// Ids follow the order of adding: swapped widgets swap values. Saving enabled after the widgets were
// added loads the file but applies it only at LoadData. Two saved widgets of one id are reported
// when the second is added and make a save fail without writing.
TEST_F(DevContentTest, IdsOrderLateSavingAndDuplicates) {
    WriteUaData(R"({"appVersion": "1.0.0", "widget_1": {"Value": "first"}, "widget_2": {"Value": 2}})");
    auto whole = std::make_shared<IntInputModel>();
    auto text = std::make_shared<InputModel>();
    Menu().AddWidget(whole);
    Menu().AddWidget(text);
    DevContent::SetIsSerializationEnabled(true);
    EXPECT_EQ(text->Value(), "");
    engine::ScopedLogCapture logged;
    Menu().LoadData();
    EXPECT_EQ(whole->Value(), 0);  // "first" is no int: a warning
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Warning, "widget_1"));
    EXPECT_EQ(text->id, "widget_2");
    EXPECT_EQ(text->Value(), "");  // 2 is no text

    auto twin = std::make_shared<InputModel>();
    twin->id = "widget_2";
    Menu().AddWidget(twin);
    EXPECT_TRUE(logged->Contains(engine::LogLevel::Error, "widget_2"));
    const std::string before = UaData();
    EXPECT_THROW(Menu().SaveData(), engine::DuplicateKeyException);
    EXPECT_EQ(UaData(), before);

    Menu().RemoveWidgets({"widget_2", "nothing"});
    EXPECT_EQ(Menu().Widgets().size(), 2u);
    EXPECT_NO_THROW(Menu().SaveData());
}

// Exactly four touches open the menu, once, late in the frame; closing it with four fingers down
// opens it again in the next frame; focus loss saves while saving is on.
TEST_F(DevContentTest, FourTouchesOpenTheMenu) {
    DevContent::SetIsSerializationEnabled(true);
    DevContent& menu = Menu();
    std::vector<bool> states;
    DevContent::OnActiveStateChanged() +=
        engine::Delegate<void(bool)>([&](bool state) { states.push_back(state); });
    Fingers(3);
    EXPECT_FALSE(menu.IsActive());
    Fingers(2, 13);  // five
    EXPECT_FALSE(menu.IsActive());
    LiftFingers(5);
    Fingers(4);
    EXPECT_TRUE(menu.IsActive());
    RunFrames(3);
    EXPECT_EQ(states, (std::vector<bool>{true}));
    menu.SetActive(false);
    EXPECT_TRUE(engine::File::Exists(DevContent::UaDataPath()));
    RunFrame();
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    LiftFingers(4);
    engine::File::Delete(DevContent::UaDataPath());
    engine::Application::NotifyFocus(false);
    EXPECT_TRUE(engine::File::Exists(DevContent::UaDataPath()));
}

// Tabs: every new tab leaves tab 0 selected; an index out of range uses tab 0, and a control without
// tabs first gets one; icons by name, index or none.
TEST_F(DevContentTest, TabsSelectTheFirstAndFallBackToIt) {
    DevContent& menu = Menu(0);
    TabsWidget& tabs = *menu.tabs;
    EXPECT_EQ(tabs.SelectedTab(), -1);
    engine::RectTransform* made = tabs.GetTabContainer(2);
    ASSERT_EQ(tabs.TabCount(), 1);
    EXPECT_EQ(made, tabs.PanelAt(0).Container());
    std::vector<int> changes;
    tabs.OnTabChanged() += engine::Delegate<void(int)>([&](int index) { changes.push_back(index); });
    EXPECT_EQ(tabs.AddTab(TabIcon::Gear), 1);
    EXPECT_EQ(tabs.AddTab(std::string("palette")), 2);
    EXPECT_EQ(tabs.AddTab(42), 3);
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(tabs.TabAt(1).iconImages.at(0)->GetSprite()->Name(), "gear");
    EXPECT_EQ(tabs.TabAt(2).iconImages.at(0)->GetSprite()->Name(), "palette");
    EXPECT_EQ(tabs.TabAt(3).iconImages.at(0)->GetSprite(), nullptr);
    EXPECT_EQ(tabs.GetTabContainer(7), tabs.PanelAt(0).Container());
    tabs.TabAt(2).OnClick();
    EXPECT_EQ(tabs.SelectedTab(), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs.PanelAt(i).GetGameObject().ActiveSelf(), i == 2) << i;
        EXPECT_EQ(tabs.TabAt(i).Selected(), i == 2) << i;
    }
    tabs.SelectTab(9);
    EXPECT_EQ(tabs.SelectedTab(), 2);
}

// The pop-up resets its switch at every show and hands the switch's state to the callback; the safe
// area refits the panel in the frame after it changes.
TEST_F(DevContentTest, PopupAndSafeArea) {
    DevContent& menu = Menu();
    Popup& popup = *menu.popup;
    std::vector<bool> answers;
    popup.Show("one", [&](bool hide) { answers.push_back(hide); });
    EXPECT_EQ(popup.Tumbler()->Label(), Popup::DontShowAgainLabel);
    popup.Tumbler()->SetValue(true);
    popup.Hide();
    popup.Show("two", [&](bool hide) { answers.push_back(hide); });
    EXPECT_FALSE(popup.Tumbler()->Value());
    EXPECT_EQ(popup.text->GetText(), "two");
    popup.Hide();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    auto* area = menu.GetGameObject().GetComponentInChildren<SafeArea>(true);
    ASSERT_NE(area, nullptr);
    engine::Screen::SetSafeArea({0.0f, 48.0f, 540.0f, 864.0f});
    RunFrame();
    EXPECT_FLOAT_EQ(area->Panel->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(area->Panel->AnchorMax().y, 0.95f);
}

}  // namespace
}  // namespace DevMenuTests
