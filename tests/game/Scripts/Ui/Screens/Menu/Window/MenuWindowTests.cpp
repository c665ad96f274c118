#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/Scripts/Ui/Screens/Main/MainUi.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"
#include "game/Scripts/Ui/Screens/Menu/MenuScreen.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponCategoryCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/WeaponsTab.h"
#include "tests/game/Scripts/Ui/Screens/Menu/Window/MenuWindowHelpers.h"

namespace MenuWindowTests {
namespace {

using Ui::Screens::Menu::Tabs::AnimatedTab;
using Ui::Screens::Menu::Tabs::WeaponCategoryCard;
using Ui::UiManager::EffectGUIBehaviourState;

// The booted game in a window of the test's size, the HUD over the arena, the menu opened with the
// mouse.
class MenuWindowTest : public MenuWindowHelpers {};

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
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "CATEGORIES");
    EXPECT_TRUE(menu->previousTabs().empty());
    auto* strip = dynamic_cast<AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->Cards().size(), 3u);
    for (const auto& card : strip->Cards()) {
        const engine::GameObject* object = card->sceneObject();
        EXPECT_TRUE(object != nullptr && object->ActiveSelf()) << "every card slid in";
    }
    KeepShot("menu-categories");
    AuditMenu(*menu);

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
        KeepShot("menu-categories-scrolled");
    } else {
        EXPECT_NEAR(content->AnchoredPosition().x, startX, 0.5f) << "a strip that fits stays";
    }

    // A click on a category card on screen opens its weapons.
    std::string category;
    for (const auto& card : strip->Cards()) {
        const auto* categoryCard = dynamic_cast<const WeaponCategoryCard*>(card.get());
        const engine::GameObject* face =
            categoryCard != nullptr ? categoryCard->GetElement(WeaponCategoryCard::CardButtonKey) : nullptr;
        if (face != nullptr && InWindow(CentreOnScreen(*face))) {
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
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), upper);
    EXPECT_EQ(menu->previousTabs(), std::vector<std::string>{"WeaponCategoriesTab"});
    auto* weapons = dynamic_cast<AnimatedTab*>(menu->CurrentTabWindow().get());
    ASSERT_NE(weapons, nullptr);
    EXPECT_FALSE(weapons->Cards().empty());
    KeepShot("menu-weapons");
    AuditMenu(*menu);

    // Back to the categories, then close to the HUD.
    ClickOn(*menu, MenuScreen::CloseButtonKey);
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "WeaponCategoriesTab" && !menu->IsSwitching(); },
        2.0));
    Frames(30);
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "CATEGORIES");
    EXPECT_TRUE(menu->previousTabs().empty());

    // The header's coin panel opens the coin bank over the categories; back returns.
    ClickOn(*menu, MenuScreen::SoftCurrencyButtonKey);
    EXPECT_TRUE(RunUntil(
        [&menu] { return menu->CurrentTab()->TypeName() == "BankTab" && !menu->IsSwitching(); }, 2.0));
    Frames(30);
    EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "BANK OF COINS");
    EXPECT_EQ(menu->previousTabs(), std::vector<std::string>{"WeaponCategoriesTab"});
    KeepShot("menu-coin-bank");
    AuditMenu(*menu);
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
        EXPECT_EQ(TextOf(*menu, MenuScreen::TitleKey), "DAILY GIFT");
        KeepShot("menu-daily-gift");
        AuditMenu(*menu);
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
    KeepShot("menu-back-to-hud");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace MenuWindowTests
