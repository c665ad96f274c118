#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render_sdl/SdlInputBackend.h"
#include "engine/scene/Object.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/PointerEventData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestManifestInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/UaUtilities/Runtime/Common/ExampleMotion.h"
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Example/TestDevContent.h"
#include "game/UaUtilities/Runtime/V2/Panels/AbTestWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace DevToolsBoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using UaMenu::DevContent;

// The booted headless game with the developer tools of `--dev-tools`.
class DevToolsBoutTest : public BoutTests::BootedGameFixture {
protected:
    void BootWithDevTools(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
        Boot();
        tobble::AddDevTools(*phone);
        const auto started = [] {
            return GameServicesHub::UiService() && GameServicesHub::CharacterService();
        };
        ASSERT_TRUE(RunUntilStarted(started, 10.0)) << "the start-up did not complete";
        Frames(120);
        ASSERT_TRUE(DevContent::Exists());
    }

    static std::vector<engine::Vector2> Hand() {
        const auto points =
            engine::SdlInputBackend::StandInFingerPoints(engine::Screen::Width(), engine::Screen::Height());
        return {points.begin(), points.end()};
    }
    static void HandDown() {
        int finger = engine::SdlInputBackend::StandInFirstFinger;
        for (const auto& at : Hand()) {
            engine::Input::FingerDown(finger++, at);
        }
    }
    static void HandUp() {
        int finger = engine::SdlInputBackend::StandInFirstFinger;
        for (const auto& at : Hand()) {
            engine::Input::FingerUp(finger++, at);
        }
    }
};

// Without the option nothing of the tools is there; with it the example set builds the menu: four
// tabs, the stock widgets on tab 0 (the widgets meant for tab 4 too), the example widgets on tabs 1
// to 3, the transform widget bound to the turning square; four fingers open it and the close saves.
TEST_F(DevToolsBoutTest, TheExampleSetBuildsTheMenuAndFourFingersOpenIt) {
    BootWithDevTools(540, 960);
    DevContent& menu = DevContent::Instance();
    ASSERT_EQ(menu.tabs->TabCount(), 4);
    std::vector<std::string> onTabZero;
    for (const auto& view : menu.Views()) {
        if (view && view->GetTransform().IsChildOf(menu.tabs->PanelAt(0).Container()->GetTransform())) {
            onTabZero.push_back(view->GetGameObject().Name());
        }
    }
    // The stock widgets, then "Test Group" and the nullable widgets, meant for the missing tab 4.
    ASSERT_GE(onTabZero.size(), 7u);
    EXPECT_EQ(
        std::vector<std::string>(onTabZero.begin(), onTabZero.begin() + 7),
        (std::vector<std::string>{"SliderWidget(Clone)", "AbTestWidget(Clone)", "ColorSchemeWidget(Clone)",
                                  "BuildInfoWidget(Clone)", "DoubleButtonWidget(Clone)",
                                  "CameraUtilsWidget(Clone)", "WidgetGroup(Clone)"}));
    EXPECT_EQ(menu.menuObject->GetColor().a, 0.0f);

    std::shared_ptr<UaMenu::SliderModel> slider;
    std::shared_ptr<UaMenu::TransformModel> transform;
    for (const auto& model : menu.Widgets()) {
        if (model->Label() == "Some Slider") {
            slider = std::dynamic_pointer_cast<UaMenu::SliderModel>(model);
        }
        if (!transform) {
            transform = std::dynamic_pointer_cast<UaMenu::TransformModel>(model);
        }
    }
    ASSERT_TRUE(slider && transform);
    EXPECT_EQ(slider->Value(), 1.0f);
    auto* sliderView = dynamic_cast<UaMenu::SliderView*>(slider->widgetInstance.Get());
    ASSERT_NE(sliderView, nullptr);
    EXPECT_EQ(sliderView->slider->Value(), 12.0f);  // shown clamped to its range
    engine::Transform* square = transform->Transform();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetGameObject().Name(), "ExampleSquare");
    const float angle = square->LocalEulerAngles().z;
    Frames(30);
    EXPECT_NE(square->LocalEulerAngles().z, angle);  // the Rotator turns it

    EXPECT_FALSE(menu.IsActive());
    HandDown();
    Frame();
    EXPECT_TRUE(menu.IsActive());
    HandUp();
    Frames(2);
    menu.SetActive(false);
    EXPECT_TRUE(engine::File::Exists((folder / "data" / DevContent::UaDataFilename).string()));
}

// The A/B panel on the game's own service: filled once the service is ready; the stored group is
// appended and selected; a group choice wipes the preferences but keeps the A/B service's carried
// keys, the store's purchased flags and the test-address switch, and stores the choice; each notice
// is suppressed on its own, the reset's never.
TEST_F(DevToolsBoutTest, TheAbPanelSwitchesTheGroupAndKeepsWhatOthersNeed) {
    BootWithDevTools(540, 960);
    const auto ab = Modules::General::Services::GetService<Modules::General::Abstraction::IAbTestService>();
    ASSERT_TRUE(ab && ab->IsReady());
    ab->SetManifest(nullptr, "groupB", engine::Json::object(), "etag-1");
    DevContent& menu = DevContent::Instance();
    auto model = std::make_shared<UaMenu::AbTestModel>();
    int groupChanges = 0;
    int resets = 0;
    model->onGroupChanged = [&] { ++groupChanges; };
    model->onReset = [&] { ++resets; };
    menu.AddWidget(model);
    auto* view = dynamic_cast<UaMenu::AbTestView*>(model->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GroupsInitialized());
    const auto& groups = *view->GroupsModel();
    ASSERT_EQ(groups.Options(), (std::vector<std::string>{ab->GetDefaultGroupName(), "groupB"}));
    EXPECT_EQ(groups.Value(), 1);
    EXPECT_EQ(groupChanges, 0);

    UaMenu::Popup& popup = *menu.popup;
    view->TestUrlModel()->SetValue(true);
    EXPECT_TRUE(ab->ShouldUseTestUrl());
    ASSERT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.text->GetText(), UaMenu::AbTestView::RestartNotice);
    popup.Tumbler()->SetValue(true);
    popup.Hide();
    view->TestUrlModel()->SetValue(false);
    view->TestUrlModel()->SetValue(true);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());  // this notice is suppressed now

    engine::Preferences::SetString("analytics_event_cache", "[\"pending\"]");
    engine::Preferences::SetInt("some_game_key", 5);
    std::string product;
    if (const auto store = Modules::General::Services::StoreManager()) {
        for (const auto& item : store->StoreItems()) {
            if (item->IsNonConsumable()) {
                product = item->ProductId();
                break;
            }
        }
    }
    ASSERT_FALSE(product.empty());
    engine::Preferences::SetInt(product, 1);
    view->GroupsModel()->SetValue(0);
    EXPECT_EQ(groupChanges, 1);
    EXPECT_FALSE(engine::Preferences::HasKey("some_game_key"));
    EXPECT_EQ(engine::Preferences::GetString("analytics_event_cache"), "[\"pending\"]");
    EXPECT_EQ(engine::Preferences::GetInt(product), 1);
    EXPECT_TRUE(ab->ShouldUseTestUrl());
    EXPECT_EQ(ab->LoadServiceData()->GetManifestInfo()->AbTestGroupName(), ab->GetDefaultGroupName());
    EXPECT_EQ(ab->LoadServiceData()->GetManifestInfo()->ETag(), "etag-1");
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());  // the group notice has its own switch
    popup.Hide();

    engine::Preferences::SetInt("some_game_key", 5);
    view->ResetModel()->onClick();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(engine::Preferences::HasKey("some_game_key"));
    EXPECT_EQ(engine::Preferences::GetInt(product), 1);
    EXPECT_TRUE(ab->ShouldUseTestUrl());
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
}

// The example mover stays inside its radius, a frame at least between moves; the resize handle
// dragged to the top of the screen sets the lower anchor to 1.
TEST_F(DevToolsBoutTest, ExampleMotion) {
    BootWithDevTools(540, 960);
    auto* mover = engine::Object::FindObjectOfType<TrailMover>();
    ASSERT_NE(mover, nullptr);
    mover->delay = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_LE(mover->GetTransform().Position().Magnitude(), mover->radius + 1e-4f);
    }

    engine::GameObject* panel = engine::GameObject::Create("Resized", &DevContent::Instance().GetTransform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    engine::GameObject* grip = engine::GameObject::Create("Grip", &panel->GetTransform());
    auto* handle = grip->AddComponent<AnchorResizeHandle>();
    handle->RectTransform = rect;
    engine::PointerEventData drag;
    drag.position = {100.0f, static_cast<float>(engine::Screen::Height())};
    handle->OnDrag(drag);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 1.0f);
}

// The example set also brings the older menu with its colour-scheme view: hidden behind the
// floating button at first; four fingers lifted together (F2's hand) show it over the game, with the
// capture menu; in its first shown frame the view chooses the line scheme, whose first preset colours
// the example line and is previewed as a gradient.
TEST_F(DevToolsBoutTest, TheOlderMenuOpensWithFourFingersLiftedTogetherOnTheLineScheme) {
    BootWithDevTools(540, 960);
    ASSERT_TRUE(UaUtilities::DevCanvas::Exists());
    UaUtilities::DevCanvas& canvas = UaUtilities::DevCanvas::Instance();
    EXPECT_FALSE(canvas.IsMenuShown());
    const UaUtilities::DraggableButton* button = canvas.draggableButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
    const UaUtilities::DevMenu* menu = canvas.GetDevMenu();
    ASSERT_NE(menu, nullptr);
    auto* view = menu->GetGameObject().GetComponentInChildren<UaUtilities::UIColorSchemesWidget>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentScheme(), nullptr);

    HandDown();
    Frames(2);
    EXPECT_FALSE(canvas.IsMenuShown());  // fingers down open only the capture menu
    HandUp();
    Frames(3);
    EXPECT_TRUE(canvas.IsMenuShown());
    EXPECT_TRUE(DevContent::Instance().IsActive());
    ASSERT_NE(view->CurrentScheme(), nullptr);
    EXPECT_EQ(view->CurrentScheme()->schemeName, "Line");
    const engine::GameObject* line = engine::GameObject::Find("SchemeLine");
    ASSERT_NE(line, nullptr);
    const auto* stroke = line->GetComponent<engine::LineRenderer>();
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->ColorGradient(), view->CurrentScheme()->colorSchemes[0].Gradient);
    const engine::RawImage* preview = view->gradientPreview.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace DevToolsBoutTests
