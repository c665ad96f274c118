#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/render/Screen.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Ui/Popups/MiniBank/MiniBankPopup.h"
#include "game/Scripts/Ui/Popups/Settings/SettingsPopup.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"
#include "tests/support/BootedWindowFixture.h"

namespace ShopWindowsWindowTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::WindowType;
using S = Ui::UiManager::EffectGUIBehaviourState;

// The stored pictures: References/<size>/<name>.png next to this file.
constexpr const char* References = TOBBLE_REFERENCES;

// The booted game in a window: the shop windows opened through the UI service's managers, shot,
// and used with the mouse.
class ShopWindowsWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Boots on a later launch with the network up (the ads load as the pictures were taken), closes
    // its warning by a click and the sale, and waits for the HUD under no popup.
    bool BootToHud(const char* playerFile = LaterLaunch) {
        PresetPlayerFile(playerFile);
        Boot();
        NetworkUp();
        const auto warning = WaitForTheWarning();
        if (!warning) {
            return false;
        }
        Frames(30);
        ClickOn(*warning, "_NextStepButton");
        RunUntil([&warning] { return Gone(warning); }, 3.0);
        return CloseTheLaunchWindows();
    }

    // The pictures leave out the arena and the HUD (the character's pose differs between runs).
    static void ShootOnlyTheWindows() {
        HideTheArena();
        ShowTheHud(false);
    }
};

// The lucky-ticket roulette over the game: its strip as it opens, the reward once the strip has
// stopped (a seeded draw), then the way back to the HUD.
TEST_P(ShopWindowsWindowTest, TheRouletteSpinsPaysAndReturnsToTheHud) {
    ASSERT_TRUE(BootToHud()) << Journal();
    const auto screens = GameServicesHub::UiService()->ScreenManager();
    engine::Random::InitState(11);
    const auto roulette = screens->Get<Ui::Screens::Roulette::RouletteScreen>(WindowType::Roulette);
    ASSERT_TRUE(roulette);
    bool rewardStarted = false;
    roulette->SetRewardGettingAction([&rewardStarted] { rewardStarted = true; });
    screens->ShowScreen(roulette, nullptr, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return roulette->CurrentState() == S::Visible; }, 3.0));
    ShootOnlyTheWindows();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "Roulette"));
    ShowTheHud(true);
    ASSERT_TRUE(RunUntil([&] { return rewardStarted; }, 8.0)) << Journal();
    Wait(0.9);
    ShootOnlyTheWindows();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "RouletteReward"));
    ShowTheHud(true);
    EXPECT_TRUE(RunUntil([&] { return screens->ActiveScreenType() == WindowType::MainUi; }, 6.0))
        << Journal();
}

// At the level with the ticket's fixed fragments: the weapon's card fills with the gears won.
TEST_P(ShopWindowsWindowTest, TheFixedFragmentsFlyIntoTheWeaponCard) {
    ASSERT_TRUE(BootToHud(R"({"SubscriptionModel":{"LastSubscriptionRewardTime":"0001-01-01T00:00:00",)"
                          R"("StartSubscriptionShown":true,"WasSubscribed":false},)"
                          R"("CurrentLevel":{"CurrentLevelIndex":2}})"))
        << Journal();
    const auto screens = GameServicesHub::UiService()->ScreenManager();
    const auto roulette = screens->Get<Ui::Screens::Roulette::RouletteScreen>(WindowType::Roulette);
    ASSERT_TRUE(roulette);
    bool rewardStarted = false;
    roulette->SetRewardGettingAction([&rewardStarted] { rewardStarted = true; });
    screens->ShowScreen(roulette, nullptr, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return rewardStarted; }, 10.0)) << Journal();
    Wait(1.2);
    ShootOnlyTheWindows();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "RouletteFragments"));
    ShowTheHud(true);
    EXPECT_TRUE(RunUntil([&] { return screens->ActiveScreenType() == WindowType::MainUi; }, 6.0))
        << Journal();
}

// The coin mini bank for a weapon the player cannot afford: its picture, then a click on its close
// button closes it.
TEST_P(ShopWindowsWindowTest, TheCoinMiniBankShowsTwoPacksAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(BootToHud()) << Journal();
    const auto configs = GameServicesHub::ConfigsService();
    const auto weapon = configs->WeaponsConfigsContainer()->TryGetConfig("Grenade");
    ASSERT_TRUE(weapon);
    const auto bank = Popups()->Get<Ui::Popups::MiniBank::MiniBankPopup>(WindowType::CoinsMiniBankOffer);
    bank->Setup(weapon);
    Popups()->ShowPopup(bank, WindowType::None, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return bank->CurrentState() == S::Visible; }, 3.0));
    ShootOnlyTheWindows();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "CoinsMiniBankOffer"));
    ShowTheHud(true);
    ClickOn(*bank, "_CloseButton");
    EXPECT_TRUE(RunUntil([&] { return Gone(bank); }, 3.0));
}

// The settings: its picture, sound off and on again by clicks on its switch, and a click on the
// background (no interstitial is due) closes it.
TEST_P(ShopWindowsWindowTest, SettingsSwitchTheSoundOffAndOnAndTheBackgroundClosesThem) {
    ASSERT_TRUE(BootToHud()) << Journal();
    const auto sound = GameServicesHub::SoundManager();
    ASSERT_TRUE(sound);
    Popups()->Show(WindowType::SettingsPopup, WindowType::None, 0.0f);
    const auto settings = Popups()->TryGetActivePopup(WindowType::SettingsPopup);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(RunUntil([&] { return settings->CurrentState() == S::Visible; }, 3.0));
    ShootOnlyTheWindows();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "SettingsPopup"));
    ClickOn(*settings, "_SoundButton");
    EXPECT_FALSE(sound->SoundEnabled());
    Frame();
    EXPECT_TRUE(MatchesReference(References, "SettingsPopupSoundOff"));
    ClickOn(*settings, "_SoundButton");
    EXPECT_TRUE(sound->SoundEnabled());
    ShowTheHud(true);
    ClickAt(OnTheBackground());
    EXPECT_TRUE(RunUntil([&] { return Gone(settings); }, 5.0)) << Journal();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopWindowsWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace ShopWindowsWindowTests
