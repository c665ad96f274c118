#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tobble/GameInstall.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render_sdl/SdlInputBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"
#include "game/UaUtilities/Runtime/Scripts/Views/UIColorSchemesWidget.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Widgets/ColorSchemeWidget.h"
#include "tests/support/BootedWindowFixture.h"

namespace DevMenuWindowTests {
namespace {

using UaMenu::DevContent;

// The booted game of `--dev-tools` in a window, the capture menu opened with F1 as a tester would.
class DevMenuWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    // The window point at the centre of an element of the menu's overlay canvas.
    static engine::Vector2 OnOverlay(const engine::GameObject& element) {
        engine::Vector3 corners[4];
        element.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return {centre.x, centre.y};
    }

    bool BootWithDevTools() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        tobble::AddDevTools(*phone);
        if (!PassTheLaunch()) {
            return false;
        }
        WaitForTheCharacter();
        Frames(30);
        return DevContent::Exists();
    }
};

// F1 held opens the capture menu over the game; a click on the second tab's header shows the example
// widgets, on the first the Cyrillic stock widgets; the close "X" closes it and the released fingers
// leave it closed.
TEST_P(DevMenuWindowTest, F1OpensTheCaptureMenuAndItsTabsTakeTheMouse) {
    ASSERT_TRUE(BootWithDevTools()) << Journal();
    // The stand-in hand touches nothing of the HUD.
    const auto hand =
        engine::SdlInputBackend::StandInFingerPoints(engine::Screen::Width(), engine::Screen::Height());
    for (const auto& at : hand) {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(at, hits);
        for (const auto& hit : hits) {
            const engine::GameObject* object = hit.gameObject.Get();
            for (const engine::Transform* up = object != nullptr ? &object->GetTransform() : nullptr;
                 up != nullptr; up = up->Parent()) {
                EXPECT_NE(up->GetGameObject().Name(), "MainUiCanvas")
                    << object->Name() << " at " << at.x << ", " << at.y;
            }
        }
    }
    DevContent& menu = DevContent::Instance();
    EXPECT_FALSE(menu.IsActive());
    Key(SDLK_F1, true);
    Frames(3);
    ASSERT_TRUE(menu.IsActive());
    Key(SDLK_F1, false);
    Frames(6);
    ASSERT_EQ(menu.tabs->TabCount(), 4);
    ClickAt(OnOverlay(menu.tabs->TabAt(1).GetGameObject()));
    EXPECT_EQ(menu.tabs->SelectedTab(), 1);
    Frames(3);
    KeepShot("capture-menu-tab1");
    ClickAt(OnOverlay(menu.tabs->TabAt(0).GetGameObject()));
    EXPECT_EQ(menu.tabs->SelectedTab(), 0);
    Frames(3);
    KeepShot("capture-menu-tab0");
    // The colour scheme's second preset recolours the example square (shot with the menu closed).
    std::shared_ptr<UaMenu::ColorSchemeModel> schemes;
    for (const auto& model : menu.Widgets()) {
        schemes = schemes ? schemes : std::dynamic_pointer_cast<UaMenu::ColorSchemeModel>(model);
    }
    ASSERT_NE(schemes, nullptr);
    auto* schemeView = dynamic_cast<UaMenu::ColorSchemeView*>(schemes->widgetInstance.Get());
    ASSERT_NE(schemeView, nullptr);
    schemeView->PresetsModel()->SetValue(1);
    const engine::GameObject* close = engine::GameObject::Find("Close");
    ASSERT_NE(close, nullptr);
    ClickAt(OnOverlay(*close));
    Frames(2);
    EXPECT_FALSE(menu.IsActive());
    const engine::GameObject* square = engine::GameObject::Find("ExampleSquare");
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(UaMenu::SameColor(square->GetComponent<engine::SpriteRenderer>()->GetColor(),
                                  {0.2f, 0.55f, 1.0f, 1.0f}));
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(square->GetTransform().Position());
    EXPECT_TRUE(at.x > 0.0f && at.x < static_cast<float>(engine::Screen::Width()) && at.y > 0.0f &&
                at.y < static_cast<float>(engine::Screen::Height()))
        << "the square is off screen at " << at.x << ", " << at.y;
    KeepShot("square-after-preset");
}

// F2 (four fingers lifted together) opens the older menu with, as on the phone, the capture menu
// over it; the capture menu's "X" leaves the older one with its colour-scheme view on the line
// scheme and its gradient. Its "X" closes it, and a click on the console's strip at the top opens
// the cheat options.
TEST_P(DevMenuWindowTest, F2OpensTheOlderMenuAndTheStripOpensTheConsole) {
    ASSERT_TRUE(BootWithDevTools()) << Journal();
    ASSERT_TRUE(UaUtilities::DevCanvas::Exists());
    UaUtilities::DevCanvas& canvas = UaUtilities::DevCanvas::Instance();
    Key(SDLK_F2, true);
    Frames(2);
    Key(SDLK_F2, false);
    Frames(4);
    ASSERT_TRUE(canvas.IsMenuShown());
    DevContent& capture = DevContent::Instance();
    ASSERT_TRUE(capture.IsActive());
    const engine::Transform* captureClose = capture.GetTransform().Find("SafeArea/Panel/TabsBar/Close");
    ASSERT_NE(captureClose, nullptr);
    ClickAt(OnOverlay(captureClose->GetGameObject()));
    Frames(2);
    EXPECT_FALSE(capture.IsActive());
    const UaUtilities::DevMenu* menu = canvas.GetDevMenu();
    ASSERT_NE(menu, nullptr);
    auto* schemes = menu->GetGameObject().GetComponentInChildren<UaUtilities::UIColorSchemesWidget>();
    ASSERT_NE(schemes, nullptr);
    ASSERT_NE(schemes->CurrentScheme(), nullptr);
    EXPECT_EQ(schemes->CurrentScheme()->schemeName, "Line");
    // The presets list takes the mouse: the second preset recolours the line.
    const engine::Dropdown* presets = schemes->presetsDropdown.Get();
    ASSERT_NE(presets, nullptr);
    ClickAt(OnOverlay(presets->GetGameObject()));
    Frames(2);
    ASSERT_TRUE(presets->IsExpanded());
    const engine::GameObject* ice = engine::GameObject::Find("Item 1: Ice");
    ASSERT_NE(ice, nullptr);
    ClickAt(OnOverlay(*ice));
    Frames(3);
    EXPECT_EQ(schemes->CurrentPreset(), &schemes->CurrentScheme()->colorSchemes[1]);
    const engine::GameObject* line = engine::GameObject::Find("SchemeLine");
    ASSERT_NE(line, nullptr);
    const auto* stroke = line->GetComponent<engine::LineRenderer>();
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->ColorGradient(), schemes->CurrentPreset()->Gradient);
    KeepShot("older-menu-color-schemes");

    const engine::Transform* close = menu->GetTransform().Find("TitleBar/Close");
    ASSERT_NE(close, nullptr);
    ClickAt(OnOverlay(close->GetGameObject()));
    Frames(2);
    EXPECT_FALSE(canvas.IsMenuShown());
    const auto& console = phone->DrawnDebugOptionsConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->StripObject(), nullptr);
    const engine::Transform* handle = console->StripObject()->GetTransform().Find("Handle");
    ASSERT_NE(handle, nullptr);
    ClickAt(OnOverlay(handle->GetGameObject()));
    Frames(2);
    ASSERT_NE(console->PanelObject(), nullptr);
    const engine::Transform* coins =
        console->PanelObject()->GetTransform().Find("List/Content/Row Coins/Plus");
    ASSERT_NE(coins, nullptr);
    const auto coinsNow = [&console] {
        for (const auto& option : console->Options()) {
            if (option.memberName == "Coins") {
                return option.getNumber();
            }
        }
        return -1;
    };
    const int before = coinsNow();
    ClickAt(OnOverlay(coins->GetGameObject()));
    Frames(2);
    EXPECT_EQ(coinsNow(), before + 1);
    KeepShot("console-panel");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DevMenuWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace DevMenuWindowTests
