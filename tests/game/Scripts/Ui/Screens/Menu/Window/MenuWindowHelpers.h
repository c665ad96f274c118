#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "tests/support/BootedWindowFixture.h"

namespace MenuWindowTests {

// The booted game in a window of the test's size, driven to the HUD and into the shop menu: what
// the menu's window suites share (the boot up to the HUD, the wait for the menu, the layout audit).
class MenuWindowHelpers : public TobbleTestSupport::BootedWindowFixture {
protected:
    using MainUi = Ui::Screens::Main::MainUi;
    using MenuScreen = Ui::Screens::Menu::MenuScreen;

    // Boots with the player file, closes what the launch opened and answers the shown HUD.
    std::shared_ptr<MainUi> BootToHud(const std::string& playerFile = LaterLaunch) {
        PresetPlayerFile(playerFile);
        Boot();
        if (!PassTheLaunch()) {
            return nullptr;
        }
        if (!RunUntil(AtHud, 5.0)) {
            ADD_FAILURE() << "the HUD is not shown" << Journal();
            return nullptr;
        }
        Frames(30);
        return std::dynamic_pointer_cast<MainUi>(Screens()->ActiveScreen());
    }

    // Whether the HUD is the active screen and Visible.
    static bool AtHud() {
        const auto screens = Screens();
        return screens && screens->ActiveScreenType() == WindowType::MainUi &&
               screens->ActiveScreen()->CurrentState() == State::Visible;
    }

    // The menu once it is the active screen, Visible, with a tab and no switch running, 90 frames on
    // (the bear gone).
    std::shared_ptr<MenuScreen> WaitForMenu() const {
        std::shared_ptr<MenuScreen> menu;
        const auto ready = [&menu] {
            menu = std::dynamic_pointer_cast<MenuScreen>(Screens()->ActiveScreen());
            return menu && menu->CurrentState() == State::Visible && menu->CurrentTab() &&
                   !menu->IsSwitching();
        };
        if (!RunUntil(ready, 5.0)) {
            ADD_FAILURE() << "the menu did not open" << Journal();
            return nullptr;
        }
        Frames(90);
        return menu;
    }

    static std::string TextOf(const EffectGuiBehaviour& window, const char* key) {
        const engine::GameObject* element = window.GetElement(key);
        const auto* text = element != nullptr ? element->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string();
    }

    static bool InWindow(const engine::Vector2& at) {
        return at.x > 0.0f && at.y > 0.0f && at.x < static_cast<float>(engine::Screen::Width()) &&
               at.y < static_cast<float>(engine::Screen::Height());
    }

    // The layout audit of a window: every shown text is at least 13 px high on screen; every shown
    // button is at least 32 x 32 px and lies within the window (one under `strip`, a sideways
    // scrolling strip, only within its height). Answers the shown buttons.
    static int Audit(const EffectGuiBehaviour& window, const engine::GameObject* strip = nullptr) {
        const engine::GameObject* root = window.sceneObject();
        EXPECT_NE(root, nullptr);
        const auto* canvas = root != nullptr ? root->GetComponentInParent<engine::Canvas>() : nullptr;
        EXPECT_NE(canvas, nullptr);
        const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
        const engine::Camera* camera = eye != nullptr ? eye->GetComponent<engine::Camera>() : nullptr;
        EXPECT_NE(camera, nullptr);
        if (canvas == nullptr || camera == nullptr) {
            return 0;
        }
        const float scale = canvas->ScaleFactor();
        EXPECT_GT(scale, 0.0f);
        for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->GetGameObject().ActiveInHierarchy() && !text->GetText().empty()) {
                EXPECT_GE(static_cast<float>(text->FontSize()) * scale, 13.0f)
                    << text->GetGameObject().Name() << " \"" << text->GetText() << "\"";
            }
        }
        const auto width = static_cast<float>(engine::Screen::Width());
        const auto height = static_cast<float>(engine::Screen::Height());
        int buttons = 0;
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& object = button->GetGameObject();
            if (!object.ActiveInHierarchy()) {
                continue;
            }
            ++buttons;
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (rect == nullptr) {
                ADD_FAILURE() << object.Name() << " has no rectangle";
                continue;
            }
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // The extent of the four corners (a turned button: the menu's settings).
            engine::Vector3 low = camera->WorldToScreenPoint(corners[0]);
            engine::Vector3 high = low;
            for (const auto& corner : corners) {
                const engine::Vector3 at = camera->WorldToScreenPoint(corner);
                low = {std::min(low.x, at.x), std::min(low.y, at.y), 0.0f};
                high = {std::max(high.x, at.x), std::max(high.y, at.y), 0.0f};
            }
            EXPECT_GE(high.x - low.x, 32.0f) << object.Name();
            EXPECT_GE(high.y - low.y, 32.0f) << object.Name();
            EXPECT_GE(low.y, -0.5f) << object.Name();
            EXPECT_LE(high.y, height + 0.5f) << object.Name();
            if (strip == nullptr || !object.GetTransform().IsChildOf(strip->GetTransform())) {
                EXPECT_GE(low.x, -0.5f) << object.Name();
                EXPECT_LE(high.x, width + 0.5f) << object.Name();
            }
        }
        return buttons;
    }

    // The audit of the menu, its tab strip scrolling sideways, with the header's and footer's
    // buttons shown.
    static void AuditMenu(const MenuScreen& menu) {
        const engine::GameObject* strip = menu.GetElement(MenuScreen::ScrollViewTabsKey);
        ASSERT_NE(strip, nullptr);
        EXPECT_GE(Audit(menu, strip), 6) << "close, two banks, no-ads, socials, settings";
    }
};

}  // namespace MenuWindowTests
