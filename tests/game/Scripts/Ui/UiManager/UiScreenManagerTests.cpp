/*
 * Checks how the screen manager swaps one active screen for another. A Show hides the active
 * screen and puts the new one in its place when the old one starts closing, which happens inside
 * the call, after a delayed hide, or once an opening screen has become visible. Replaced screens
 * are kept hidden and reused, and the fixture records the change events and banner requests for
 * comparison. One further test checks the errors raised by the screen and popup factories for
 * types they don't accept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/UiScreenManager.h"
#include "tests/game/Scripts/Ui/UiManager/TestWindows.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using S = EffectGUIBehaviourState;
using Ui::UiManager::PopupMap;
using Ui::UiManager::ScreenMap;
using Ui::UiManager::UiScreenManager;

class UiScreenManagerTest : public UiWindowTest {
protected:
    void SetUp() override {
        UiWindowTest::SetUp();
        for (auto type : {WindowType::Menu, WindowType::Roulette, WindowType::SlotsRoulette}) {
            ScreenMap::Register(type, Ui::UiManager::BuilderOf<TestWindow>());
        }
        manager = std::make_shared<UiScreenManager>(
            ScreensWith({WindowType::Menu, WindowType::Roulette, WindowType::SlotsRoulette,
                         WindowType::WhiteTransition, WindowType::BearTransition}));
        *manager->ScreenChanged() += [this](WindowType type) { changed.push_back(type); };
    }
    void TearDown() override {
        manager.reset();
        UiWindowTest::TearDown();
    }

    // Null when the manager answers nothing, which covers both an ignored show and a swap
    // completed inside the call. Tests therefore look at Active() to tell the two apart.
    std::shared_ptr<TestWindow> Show(WindowType type) {
        return std::dynamic_pointer_cast<TestWindow>(manager->Show(type, WindowType::None, 0.0f));
    }
    std::shared_ptr<TestWindow> Active() const {
        return std::dynamic_pointer_cast<TestWindow>(manager->ActiveScreen());
    }

    std::shared_ptr<UiScreenManager> manager;
    std::vector<WindowType> changed;
};

// Menu and SlotsRoulette are registered as screens in SetUp and are still refused by the popup
// factory, so the two maps keep separate lists. Both raise the same text, with the word popup even
// for a screen.
TEST_F(UiScreenManagerTest, RefusedTypesRaiseTheFactoryError) {
    const struct {
        bool screen;
        WindowType type;
    } rows[] = {{true, WindowType::None},          {true, WindowType::Ko},
                {true, WindowType::SettingsPopup}, {true, WindowType::Subscription},
                {false, WindowType::None},         {false, WindowType::Menu},
                {false, WindowType::MainUi},       {false, WindowType::SlotsRoulette}};
    for (const auto& row : rows) {
        const std::string expected =
            "Cannot create popup with type: " + Ui::UiManager::WindowTypeName(row.type);
        try {
            if (row.screen) {
                ScreenMap::GetScreen(row.type, nullptr);
            } else {
                PopupMap::GetPopup(row.type, nullptr);
            }
            // Reached only when nothing was thrown. It records a failure without ending the test,
            // so the remaining rows are still checked.
            ADD_FAILURE() << expected << " was not raised";
        } catch (const engine::ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

TEST_F(UiScreenManagerTest, ShowSequences) {
    // The first show displays its screen at once and stays pending: a second show of it is ignored.
    auto menu = Show(WindowType::Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Active(), menu);
    EXPECT_EQ(menu->CurrentState(), S::Constructed);
    EXPECT_EQ(Show(WindowType::Menu), nullptr);
    EXPECT_EQ(manager->InactiveScreensCount(), 0);
    // Makes the menu visible; until then it would ignore the hide that the next Show gives it.
    Step();

    // Another type replaces it inside the call (no delayed hide): nothing is answered, the old one is kept.
    EXPECT_EQ(Show(WindowType::Roulette), nullptr);
    const auto roulette = Active();
    EXPECT_EQ(roulette->Type(), WindowType::Roulette);
    EXPECT_EQ(manager->PreviousScreen(), menu);
    EXPECT_EQ(manager->NewScreen(), nullptr);
    Step();
    EXPECT_EQ(menu->CurrentState(), S::Hidden);
    EXPECT_FALSE(ActiveSelf(*menu));

    // Showing the active type again with nothing pending builds no twin.
    EXPECT_EQ(Show(WindowType::Roulette), nullptr);
    EXPECT_EQ(Active(), roulette);

    // The kept screen comes back as the same object.
    Show(WindowType::Menu);
    EXPECT_EQ(Active(), menu);
    EXPECT_EQ(manager->InactiveScreensCount(), 1) << "the roulette is kept";
    // Five calls to Show produced three changes: the repeated Menu and the repeated Roulette added
    // no entry, and no banner request either.
    EXPECT_EQ(changed, (std::vector<WindowType>{WindowType::Menu, WindowType::Roulette, WindowType::Menu}));
    EXPECT_EQ(ads->bannerRequests, (std::vector<std::string>{"Default", "Default", "Default"}));
}

TEST_F(UiScreenManagerTest, ADelayedHideShowsTheNewScreenWhenTheOldOneStartsClosing) {
    auto menu = Show(WindowType::Menu);
    // Set before the roulette is shown, so the hide which that call triggers goes through the 0.3
    // s timer.
    menu->delayedHide = true;
    Step();
    auto pending = Show(WindowType::Roulette);
    ASSERT_NE(pending, nullptr) << "the new screen is answered while the old one has not begun closing";
    EXPECT_EQ(Active(), menu);
    EXPECT_EQ(Show(WindowType::Roulette), nullptr) << "pending type";
    // Four frames make 0.2 s, short of the timer's 0.3 s; the next three bring it to 0.35 s, when
    // the old screen has started closing.
    Wait(0.2);
    EXPECT_EQ(Active(), menu);
    Wait(0.15);
    EXPECT_EQ(Active(), pending);
    EXPECT_EQ(changed.back(), WindowType::Roulette);
}

TEST_F(UiScreenManagerTest, AShowWhileTheActiveScreenIsStillOpeningWaitsForIt) {
    auto menu = Show(WindowType::Menu);
    ASSERT_EQ(menu->CurrentState(), S::Constructed);
    auto roulette = Show(WindowType::Roulette);
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(Active(), menu) << "the opening screen ignores the hide";
    // In this one frame the menu becomes visible, receives the hide again and starts closing,
    // which makes the roulette active.
    Step();
    EXPECT_EQ(Active(), roulette) << "the hide is given again once the old screen is visible";
    EXPECT_EQ(menu->CurrentState(), S::Closing);
    Step();
    EXPECT_EQ(menu->CurrentState(), S::Hidden);
    EXPECT_EQ(roulette->CurrentState(), S::Visible);
}

TEST_F(UiScreenManagerTest, ShowPreviousScreenAndTheInstanceForm) {
    EXPECT_EQ(manager->ShowPreviousScreen(nullptr, 0.0f), nullptr) << "no previous screen";
    auto menu = Show(WindowType::Menu);
    Step();
    Show(WindowType::Roulette);
    Step();
    manager->ShowPreviousScreen(nullptr, 0.0f);
    EXPECT_EQ(Active(), menu);
    // The instance form shows at once when the active screen is not visible, leaving it as it is.
    auto slots = manager->Get(WindowType::SlotsRoulette);
    // No frame has run since the menu came back, so it is only Constructed. The slots screen
    // replaces it without waiting, and the menu isn't hidden.
    manager->ShowScreen(slots, nullptr, 0.0f);
    EXPECT_EQ(manager->ActiveScreen(), slots);
    EXPECT_EQ(menu->CurrentState(), S::Constructed);
}

TEST_F(UiScreenManagerTest, ANewTransitionDropsThePreviousOne) {
    Show(WindowType::Menu);
    Step();
    manager->Show(WindowType::Roulette, WindowType::WhiteTransition, 0.0f);
    const auto white = manager->LastTransition();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->CurrentState(), S::Constructed);
    // A single frame leaves the white transition unfinished, so its Destroyed state below comes
    // from the second Show and not from its own end.
    Step();
    manager->Show(WindowType::Menu, WindowType::BearTransition, 0.0f);
    EXPECT_EQ(white->CurrentState(), S::Destroyed) << "dropped while still running";
    EXPECT_EQ(manager->LastTransition()->Type(), WindowType::BearTransition);
}

}  // namespace
}  // namespace UiTests
