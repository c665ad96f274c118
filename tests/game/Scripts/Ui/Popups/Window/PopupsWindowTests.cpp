#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "tests/support/BootedWindowFixture.h"

namespace PopupsWindowTests {
namespace {

using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;
using S = EffectGUIBehaviourState;

// The stored pictures: References/<size>/<window type>.png next to this file.
constexpr const char* References = TOBBLE_REFERENCES;

class PopupsWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Boots on the later launch's player file and waits for its warning popup to be Visible.
    std::shared_ptr<EffectGuiBehaviour> BootToWarning() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        return WaitForTheWarning();
    }

    // Closes what the launch opened after the warning and waits for the HUD under no popup.
    void CloseLaunchWindows() {
        ASSERT_TRUE(Game::GameServices::GameServicesHub::UiService());
        ASSERT_TRUE(CloseTheLaunchWindows());
        EXPECT_EQ(BannerLocks(), 0);
    }

    // The popup pictures show the popup over the dimmed, empty stage: neither the arena nor the
    // HUD (its own issue's windows) is drawn.
    static void ShootOnlyThePopups() {
        HideTheArena();
        ShowTheHud(false);
    }

    // Opens the type through the popup manager (the weapon reward with "Finger") and waits past its
    // effect; nothing when it did not open.
    static std::shared_ptr<EffectGuiBehaviour> Open(WindowType type) {
        const auto popups = Popups();
        if (type == WindowType::WeaponReward) {
            const auto reward = popups->Get<Ui::Popups::WeaponRewardGettingPopup>(type);
            reward->Setup("Finger");
            popups->ShowPopup(reward, WindowType::None, 0.0f);
        } else {
            popups->Show(type, WindowType::None, 0.0f);
        }
        const auto popup = popups->TryGetActivePopup(type);
        Wait(0.4);
        return popup;
    }
};

// On a later launch the warning popup plays, and a click on its button blows it up and closes it.
TEST_P(PopupsWindowTest, ALaterLaunchPlaysTheWarningAndAClickOnItsButtonClosesIt) {
    const auto warning = BootToWarning();
    ASSERT_TRUE(warning) << Journal();
    EXPECT_EQ(BannerLocks(), 1);
    Frames(30);
    ShootOnlyThePopups();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "WarningPopup"));
    ClickOn(*warning, "_NextStepButton");
    ASSERT_TRUE(RunUntil([&warning] { return Gone(warning); }, 3.0))
        << static_cast<int>(warning->CurrentState());
    EXPECT_FALSE(Popups()->TryGetActivePopup(WindowType::WarningPopup));
    CloseLaunchWindows();
}

// The eight offer popups, the loader, the socials and the weapon reward over the running game, each
// opened through the UI service: its picture, then clicks on its close button and on the dimmed
// background close it, and the banner lock it took is given back.
TEST_P(PopupsWindowTest, ThePopupFamilyMatchesItsPicturesAndClicksCloseIt) {
    const auto warning = BootToWarning();
    ASSERT_TRUE(warning) << Journal();
    ClickOn(*warning, "_NextStepButton");
    ASSERT_TRUE(RunUntil([&warning] { return Gone(warning); }, 3.0));
    CloseLaunchWindows();
    ShootOnlyThePopups();

    struct Row {
        WindowType type;
        const char* closeButton;  // nullptr: only the manager closes it
        bool backgroundCloses;
        const char* picture = nullptr;  // the stored picture's name when not the window type's
    };
    const Row rows[] = {
        {WindowType::BloodOffer, "_CloseButton", true},
        {WindowType::SpecialX2Offer, "_CloseButton", true, "CoinMultiplierOffer"},
        {WindowType::NoAdsOffer, "_CloseButton", true},
        {WindowType::PackOffer, "_CloseButton", true},
        {WindowType::SocialSubscriptionOffer, "_CloseButton", true},
        {WindowType::GetFreeWeaponInstagramOffer, "_CloseButton", true},
        {WindowType::GetFreeWeaponRewardedVideoOffer, "_CloseButton", true},
        {WindowType::NoInternetPopup, "_CloseButton", true},
        {WindowType::SocialPopup, nullptr, true},
        {WindowType::WeaponReward, "_OkButton", false},
        {WindowType::LoaderPopup, nullptr, false},
    };
    for (const Row& row : rows) {
        const std::string name = Ui::UiManager::WindowTypeName(row.type);
        SCOPED_TRACE(name);
        auto popup = Open(row.type);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->CurrentState(), S::Visible);
        EXPECT_EQ(BannerLocks(), 1);
        EXPECT_TRUE(MatchesReference(References, row.picture != nullptr ? row.picture : name));
        if (row.closeButton != nullptr) {
            ClickOn(*popup, row.closeButton);
        } else if (row.backgroundCloses) {
            ClickAt(OnTheBackground());
        } else {
            Popups()->Hide(row.type);
        }
        EXPECT_TRUE(RunUntil([&popup] { return Gone(popup); }, 1.0))
            << static_cast<int>(popup->CurrentState());
        EXPECT_EQ(BannerLocks(), 0);
        if (row.closeButton != nullptr && row.backgroundCloses) {
            popup = Open(row.type);
            ASSERT_TRUE(popup);
            ClickAt(OnTheBackground());
            EXPECT_TRUE(RunUntil([&popup] { return Gone(popup); }, 1.0)) << "background click";
            EXPECT_EQ(BannerLocks(), 0);
        }
    }
    EXPECT_EQ(Popups()->CountOfActivePopups(), 0);
    EXPECT_TRUE(opened.empty()) << "a close click opened " << opened.front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupsWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace PopupsWindowTests
