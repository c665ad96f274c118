// First: the weapon records name ::Utils::Collections unqualified, which the player data's
// Game::BusinessLogic::Utils would hide once declared.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"
#include "tests/game/Scripts/Ui/Popups/Window/PopupsWindowFixture.h"

namespace MenuWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using PopupsWindowTests::WindowSize;
using Ui::Screens::Main::MainUi;
using Ui::Screens::Menu::MenuScreen;
using Ui::Screens::Menu::Tabs::AnimatedTab;
using Ui::Screens::Menu::Tabs::WeaponCategoryCard;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// A later launch: the first-start subscription screen was seen, no subscription was bought.
constexpr const char* LaterLaunch =
    R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
    R"("StartSubscriptionShown":true,"WasSubscribed":false}})";

// The booted game in a window of the test's size, the HUD over the arena, the menu opened with the
// mouse.
class MenuWindowTest : public PopupsWindowTests::PopupsWindowFixture {
protected:
    static std::shared_ptr<Ui::UiManager::IUiScreenManager> Screens() {
        const auto ui = GameServicesHub::UiService();
        return ui ? ui->ScreenManager() : nullptr;
    }

    // Boots on a later launch and closes what the launch opened, up to the HUD.
    std::shared_ptr<MainUi> BootToHud() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!RunUntil([] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); },
                      15.0)) {
            ADD_FAILURE() << "the start-up did not complete" << Journal();
            return nullptr;
        }
        const auto hud = [] { return Screens()->ActiveScreenType() == WindowType::MainUi; };
        std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> warning;
        const auto warned = [&warning] {
            warning = Popups()->TryGetActivePopup(WindowType::WarningPopup);
            return warning && warning->CurrentState() == EffectGUIBehaviourState::Visible;
        };
        if (RunUntil([&] { return hud() || warned(); }, 15.0) && !hud() && warning) {
            Frames(30);
            ClickOn(*warning, "_NextStepButton");
        }
        CloseTheSale();
        if (!RunUntil(hud, 5.0)) {
            ADD_FAILURE() << "screen " << static_cast<int>(Screens()->ActiveScreenType());
            return nullptr;
        }
        const auto none = [] {
            if (Popups()->CountOfActivePopups() > 0) {
                Popups()->HideAllActivePopups();
            }
            return Popups()->CountOfActivePopups() == 0;
        };
        for (int round = 0; round < 3; ++round) {
            RunUntil(none, 5.0);
            Frames(30);
        }
        Frames(30);
        return std::dynamic_pointer_cast<MainUi>(Screens()->ActiveScreen());
    }

    // The menu once it is the active screen, Visible, with no switch running and the bear gone.
    std::shared_ptr<MenuScreen> WaitForMenu() {
        std::shared_ptr<MenuScreen> menu;
        const auto ready = [&menu] {
            menu = std::dynamic_pointer_cast<MenuScreen>(Screens()->ActiveScreen());
            return menu && menu->CurrentState() == EffectGUIBehaviourState::Visible && menu->CurrentTab() &&
                   !menu->IsSwitching();
        };
        if (!RunUntil(ready, 5.0)) {
            ADD_FAILURE() << "the menu did not open" << Journal();
            return nullptr;
        }
        Frames(90);
        return menu;
    }

    static std::string Title(const MenuScreen& menu) {
        const engine::GameObject* title = menu.GetElement(MenuScreen::TitleKey);
        const auto* text = title != nullptr ? title->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string();
    }

    static bool OnScreen(const engine::Vector2& at) {
        return at.x > 0.0f && at.y > 0.0f && at.x < static_cast<float>(engine::Screen::Width()) &&
               at.y < static_cast<float>(engine::Screen::Height());
    }

    // Every shown text is at least 13 px high on screen; every shown button of the header and the
    // footer is at least 32 x 32 px and inside the window; the cards' buttons are at least 32 px and lie
    // within the window's height.
    static void Audit(const MenuScreen& menu) {
        const engine::GameObject* root = menu.sceneObject();
        ASSERT_NE(root, nullptr);
        const auto* canvas = root->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float scale = canvas->ScaleFactor();
        ASSERT_GT(scale, 0.0f);
        for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->GetGameObject().ActiveInHierarchy() && !text->GetText().empty()) {
                EXPECT_GE(static_cast<float>(text->FontSize()) * scale, 13.0f)
                    << text->GetGameObject().Name();
            }
        }
        const engine::GameObject* strip = menu.GetElement(MenuScreen::ScrollViewTabsKey);
        ASSERT_NE(strip, nullptr);
        int buttons = 0;
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& object = button->GetGameObject();
            if (!object.ActiveInHierarchy()) {
                continue;
            }
            ++buttons;
            const auto* rect = object.GetComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            const engine::GameObject* eye = engine::GameObject::Find("UiCamera");
            const engine::Camera* camera = eye != nullptr ? eye->GetComponent<engine::Camera>() : nullptr;
            ASSERT_NE(camera, nullptr);
            // The extent of the four corners (the settings button turns).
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
            EXPECT_LE(high.y, static_cast<float>(engine::Screen::Height()) + 0.5f) << object.Name();
            if (!object.GetTransform().IsChildOf(strip->GetTransform())) {
                EXPECT_GE(low.x, -0.5f) << object.Name();
                EXPECT_LE(high.x, static_cast<float>(engine::Screen::Width()) + 0.5f) << object.Name();
            }
        }
        EXPECT_GE(buttons, 6) << "close, two banks, no-ads, socials, settings";
    }

    void Shot(const std::string& name) const {
        if (const char* keep = std::getenv("TOBBLE_KEEP_SHOT")) {
            engine::RenderSystem::SaveScreenshot(
                std::string(keep) + "/" + PopupsWindowTests::SizeName(GetParam()) + "-menu-" + name + ".png");
        }
    }
};

// The HUD's menu button opens the categories under the bear; the wheel over the strip scrolls it (when
// it is wider than the window); a click on a category opens its weapons with the back button; back
// returns to the categories; the header's coin panel opens the coin bank, back returns, and close
// goes to the HUD.
TEST_P(MenuWindowTest, FromTheHudThroughACategoryAndBack) {
    const auto hud = BootToHud();
    ASSERT_TRUE(hud) << Journal();
    ClickOn(*hud, MainUi::MenuButtonKey);
    auto menu = WaitForMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Title(*menu), "CATEGORIES");
    EXPECT_TRUE(menu->previousTabs().empty());
    auto* strip = dynamic_cast<AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->Cards().size(), 3u);
    for (const auto& card : strip->Cards()) {
        const engine::GameObject* object = card->sceneObject();
        EXPECT_TRUE(object != nullptr && object->ActiveSelf()) << "every card slid in";
    }
    Shot("categories");
    Audit(*menu);

    // The wheel over the strip.
    const engine::GameObject* scroll = menu->GetElement(MenuScreen::ScrollViewTabsKey);
    ASSERT_NE(scroll, nullptr);
    engine::RectTransform* content = strip->rectangle();
    const float startX = content->AnchoredPosition().x;
    const bool wider = content->Width() > scroll->GetComponent<engine::RectTransform>()->Width() + 1.0f;
    engine::Input::SetMousePosition(CentreOnScreen(*scroll));
    for (int notch = 0; notch < 3; ++notch) {
        engine::Input::AddMouseScroll({0.0f, 1.0f});
        Frames(2);
    }
    Frames(10);
    if (wider) {
        EXPECT_LT(content->AnchoredPosition().x, startX - 100.0f) << "the strip scrolled";
        Shot("categories-scrolled");
    } else {
        EXPECT_NEAR(content->AnchoredPosition().x, startX, 0.5f) << "a strip that fits stays";
    }

    // A click on a category card on screen opens its weapons.
    std::string category;
    for (const auto& card : strip->Cards()) {
        const auto* categoryCard = dynamic_cast<const WeaponCategoryCard*>(card.get());
        const engine::GameObject* face =
            categoryCard != nullptr ? categoryCard->GetElement(WeaponCategoryCard::CardButtonKey) : nullptr;
        if (face != nullptr && OnScreen(CentreOnScreen(*face))) {
            category = categoryCard->categoryId();
            ClickAt(CentreOnScreen(*face));
            break;
        }
    }
    ASSERT_FALSE(category.empty()) << "no category card on screen";
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "WeaponsTab" && !menu->IsSwitching(); }, 2.0));
    Frames(30);
    std::string upper = category;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(Title(*menu), upper);
    EXPECT_EQ(menu->previousTabs(), std::vector<std::string>{"WeaponCategoriesTab"});
    auto* weapons = dynamic_cast<AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(weapons, nullptr);
    EXPECT_FALSE(weapons->Cards().empty());
    Shot("weapons");
    Audit(*menu);

    // Back to the categories, then close to the HUD.
    ClickOn(*menu, MenuScreen::CloseButtonKey);
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "WeaponCategoriesTab" && !menu->IsSwitching(); },
        2.0));
    Frames(30);
    EXPECT_EQ(Title(*menu), "CATEGORIES");
    EXPECT_TRUE(menu->previousTabs().empty());

    // The header's coin panel opens the coin bank over the categories; back returns.
    ClickOn(*menu, MenuScreen::SoftCurrencyButtonKey);
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "BankTab" && !menu->IsSwitching(); }, 2.0));
    Frames(30);
    EXPECT_EQ(Title(*menu), "BANK OF COINS");
    EXPECT_EQ(menu->previousTabs(), std::vector<std::string>{"WeaponCategoriesTab"});
    Shot("coin-bank");
    Audit(*menu);
    ClickOn(*menu, MenuScreen::CloseButtonKey);
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "WeaponCategoriesTab" && !menu->IsSwitching(); },
        2.0));
    Frames(30);

    // The daily gift's box, when the offer service shows it first, opens the days; back returns.
    auto* categories = dynamic_cast<AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(categories, nullptr);
    const auto* box = categories->Cards().empty()
                          ? nullptr
                          : dynamic_cast<const Ui::Screens::Menu::Cards::DailyRewardOfferBoxCard*>(
                                categories->Cards().front().get());
    if (box != nullptr) {
        ClickOn(*box, Ui::Screens::Menu::Cards::DailyRewardOfferBoxCard::OfferCardButtonKey);
        EXPECT_TRUE(RunUntil(
            [&menu] { return menu->CurrentTab()->TypeName() == "DailyRewardTab" && !menu->IsSwitching(); },
            2.0));
        Frames(30);
        EXPECT_EQ(Title(*menu), "DAILY GIFT");
        Shot("daily-gift");
        Audit(*menu);
        ClickOn(*menu, MenuScreen::CloseButtonKey);
        EXPECT_TRUE(RunUntil(
            [&menu] {
                return menu->CurrentTab()->TypeName() == "WeaponCategoriesTab" && !menu->IsSwitching();
            },
            2.0));
        Frames(30);
    }
    ClickOn(*menu, MenuScreen::CloseButtonKey);
    EXPECT_TRUE(RunUntil([] { return Screens()->ActiveScreenType() == WindowType::MainUi; }, 5.0))
        << Journal();
    EXPECT_TRUE(RunUntil([&hud] { return hud->CurrentState() == EffectGUIBehaviourState::Visible; }, 5.0));
    EXPECT_NE(menu->CurrentState(), EffectGUIBehaviourState::Visible);
    Frames(60);
    Shot("back-to-hud");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindowTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& row) {
                             return PopupsWindowTests::SizeName(row.param);
                         });

}  // namespace
}  // namespace MenuWindowTests
