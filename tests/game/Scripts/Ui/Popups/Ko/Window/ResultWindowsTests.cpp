#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/PercentWeaponsService.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/PercentWeapon/GetPercentWeaponPopup.h"
#include "game/Scripts/Ui/Popups/SubscriptionReward/SubscriptionRewardPopup.h"
#include "game/Scripts/Ui/Screens/FirstStartSubscription/FirstStartSubscriptionScreen.h"
#include "game/Scripts/Ui/Screens/Subscription/SubscriptionScreen.h"
#include "tests/support/BootedWindowFixture.h"

namespace ResultWindowsTests {
namespace {

using Game::GameServices::GameServicesHub;
using Ui::Popups::Ko::KoPopup;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;
using S = EffectGUIBehaviourState;

constexpr const char* References = TOBBLE_REFERENCES;

class KoWindowTest : public TobbleTestSupport::BootedWindowFixture {
protected:
    // Boots on a later launch and closes what the launch opened, up to the character on the arena.
    bool BootToArena() {
        PresetPlayerFile(LaterLaunch);
        Boot();
        if (!PassTheLaunch() || !WaitForTheCharacter()) {
            return false;
        }
        Frames(60);
        return true;
    }

    static std::shared_ptr<KoPopup> ActiveKo() {
        return std::dynamic_pointer_cast<KoPopup>(Popups()->TryGetActivePopup(WindowType::Ko));
    }
};

// Slaps until the knock-out bring the graded popup with the bout's coins; the exit (or, for the free
// ticket, the ticket) is clicked, the popup closes and the character comes back.
TEST_P(KoWindowTest, SlapsUntilTheKnockOutShowTheGradedPopupAndAClickLeavesIt) {
    ASSERT_TRUE(BootToArena());
    std::shared_ptr<KoPopup> ko;
    for (int slap = 0; slap < 40 && !ko; ++slap) {
        FlickHead();
        ko = ActiveKo();
    }
    ASSERT_TRUE(RunUntil(
        [&ko] {
            ko = ActiveKo();
            return ko && ko->CurrentState() == S::Visible;
        },
        5.0))
        << "no KO popup" << Journal();
    bool hidden = false;
    engine::Delegate<void(EffectGUIBehaviourState)> onState(
        [&hidden](EffectGUIBehaviourState state) { hidden = hidden || state == S::Hidden; });
    ko->StateChanged() += onState;

    // The banner and the coins once the show is over.
    Wait(1.0);
    EXPECT_TRUE(ko->GetElement("_Ko")->ActiveInHierarchy());
    EXPECT_TRUE(ko->GetElement("_KoResult")->ActiveInHierarchy());
    HideTheArena();
    ShowTheHud(false);
    // The coins of a bout differ between build presets (the physics of the slaps): the picture shows
    // a fixed amount once the shown one is checked.
    const auto economics = GameServicesHub::EconomicsService();
    ASSERT_TRUE(economics);
    auto* result = ko->GetElement("_ResultText")->GetComponent<engine::Text>();
    EXPECT_EQ(result->GetText(),
              "+" + std::to_string(static_cast<int>(economics->LastSoftCoinTotalReward())));
    result->SetText("+12");
    Frame();
    EXPECT_TRUE(MatchesReference(References, "Ko"));
    ShowTheHud(true);

    // The follow-up, then the way out: the exit button 5 s after it (at once without one), or the
    // free ticket, which never shows the exit.
    ASSERT_TRUE(RunUntil(
        [&ko] { return ko->HasNextAction() || ko->GetElement("_ExitButton")->ActiveInHierarchy(); }, 3.0));
    if (ko->TicketReward() && !ko->CanShowSkipButton()) {
        Wait(0.6);
        KeepShot("ko-ticket");
        ClickOn(*ko, "_ContinueButton");
    } else {
        ASSERT_TRUE(RunUntil([&ko] { return ko->GetElement("_ExitButton")->ActiveInHierarchy(); }, 6.0));
        Wait(0.4);
        KeepShot("ko-exit");
        ClickOn(*ko, "_ExitButton");
    }
    // 10 s: after the free ticket the lucky-ticket roulette spins 5 s before the popup closes.
    ASSERT_TRUE(RunUntil([&hidden] { return hidden; }, 10.0)) << "the KO popup did not close" << Journal();
    ko->StateChanged() -= onState;
    EXPECT_TRUE(RunUntil([] { return Character() != nullptr && Shown(); }, 3.0)) << "no respawn";
}

// The subscriber's reward opened through the UI service: its picture, a click on the dimmed
// background leaves it open, a click on the claim pays what it shows and closes it.
TEST_P(KoWindowTest, TheSubscriptionRewardPaysWhatItShowsOnAClickOnClaim) {
    ASSERT_TRUE(BootToArena());
    const auto currency = GameServicesHub::CurrencyService();
    ASSERT_TRUE(currency);
    Popups()->Show(WindowType::SubscriptionRewardPopup, WindowType::None, 0.0f);
    const auto reward = std::dynamic_pointer_cast<Ui::Popups::SubscriptionReward::SubscriptionRewardPopup>(
        Popups()->TryGetActivePopup(WindowType::SubscriptionRewardPopup));
    ASSERT_TRUE(reward) << Journal();
    ASSERT_TRUE(RunUntil([&reward] { return reward->CurrentState() == S::Visible; }, 2.0));
    Wait(0.4);
    HideTheArena();
    ShowTheHud(false);
    Frame();
    EXPECT_TRUE(MatchesReference(References, "SubscriptionRewardPopup"));
    ShowTheHud(true);
    ClickAt(OnTheBackground());
    Wait(0.4);
    EXPECT_EQ(reward->CurrentState(), S::Visible) << "claiming is the only way out";
    const float soft = currency->SmallTokenAmount();
    const float hard = currency->BigTokenAmount();
    const auto [coins, gems] = reward->CoinsGemsCount();
    ClickOn(*reward, "_ClaimButton");
    ASSERT_TRUE(RunUntil([&reward] { return reward->CurrentState() >= S::Hidden; }, 2.0));
    EXPECT_FLOAT_EQ(currency->SmallTokenAmount(), soft + static_cast<float>(coins));
    EXPECT_FLOAT_EQ(currency->BigTokenAmount(), hard + static_cast<float>(gems));
}

// A later launch opens the sale after the warning: its picture with the weekly plan chosen, a click on
// the yearly plan moves the frame, a click on close lets the HUD in.
TEST_P(KoWindowTest, TheLaunchSaleChoosesAPlanByAClickAndClosesToTheHud) {
    PresetPlayerFile(LaterLaunch);
    Boot();
    const auto warning = WaitForTheWarning();
    ASSERT_TRUE(warning) << Journal();
    Frames(30);
    ClickOn(*warning, "_NextStepButton");
    std::shared_ptr<Ui::Screens::Subscription::SubscriptionScreen> sale;
    ASSERT_TRUE(RunUntil(
        [&sale] {
            sale = std::dynamic_pointer_cast<Ui::Screens::Subscription::SubscriptionScreen>(
                Popups()->TryGetActivePopup(WindowType::Subscription));
            return sale && sale->CurrentState() == S::Visible;
        },
        5.0))
        << "no sale" << Journal();
    EXPECT_EQ(sale->SubscriptionType(), 1);
    Frames(10);
    HideTheArena();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "Subscription"));
    ClickOn(*sale, "_SubscriptionImage0");
    EXPECT_EQ(sale->SubscriptionType(), 0);
    EXPECT_TRUE(sale->GetElement("_SubscriptionFrame0")->ActiveSelf());
    EXPECT_FALSE(sale->GetElement("_SubscriptionFrame1")->ActiveSelf());
    const auto screens = GameServicesHub::UiService()->ScreenManager();
    EXPECT_NE(screens->ActiveScreenType(), WindowType::MainUi);
    ClickOn(*sale, "_CloseButton");
    ASSERT_TRUE(RunUntil([&sale] { return sale->CurrentState() >= S::Hidden; }, 2.0));
    EXPECT_TRUE(RunUntil([&screens] { return screens->ActiveScreenType() == WindowType::MainUi; }, 3.0));
}

// A fresh player file plays the introduction: three clicks on next walk its steps (a picture of the
// first and of the offer), the sounds lowered at the second step and back at the offer; a click on
// the offer's close switches to the HUD and the launch goes on with the character.
TEST_P(KoWindowTest, AFirstLaunchPlaysTheIntroductionByThreeClicksAndClosesToTheHud) {
    using Ui::Screens::FirstStartSubscription::FirstStartSubscriptionScreen;
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameServicesHub::UiService() != nullptr; }, 15.0)) << Journal();
    const auto screens = GameServicesHub::UiService()->ScreenManager();
    std::shared_ptr<FirstStartSubscriptionScreen> intro;
    ASSERT_TRUE(RunUntil(
        [&] {
            intro = std::dynamic_pointer_cast<FirstStartSubscriptionScreen>(screens->ActiveScreen());
            return intro && intro->CurrentState() == S::Visible;
        },
        15.0))
        << "screen " << static_cast<int>(screens->ActiveScreenType()) << Journal();
    const auto volume = [] {
        float decibels = 1.0f;
        const auto sound = GameServicesHub::SoundManager();
        if (sound && sound->Mixer) {
            sound->Mixer->GetFloat(Common::Sound::SoundManager::UiVolumeKey, decibels);
        }
        return decibels;
    };
    Frames(30);
    HideTheArena();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "FirstStartSubscription"));
    const char* captions[] = {"HILARIOUS!", "BOOM!"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ClickOn(*intro, "_NextButton");
        ASSERT_TRUE(RunUntil([&intro] { return !intro->IsChangingState(); }, 3.0));
        if (step < 2) {
            engine::Text* caption = nullptr;
            ASSERT_TRUE(intro->TryGetElementComponent("_StateNameText", caption) && caption != nullptr);
            EXPECT_EQ(caption->GetText(), captions[step]);
        }
        if (step == 0) {
            EXPECT_FLOAT_EQ(volume(), -10.0f);
        }
    }
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    const engine::GameObject* offer = intro->GetElement("_SubscriptionStateWindow");
    ASSERT_TRUE(offer != nullptr && offer->ActiveInHierarchy()) << Journal();
    HideTheArena();
    Frame();
    EXPECT_TRUE(MatchesReference(References, "FirstStartSubscriptionOffer"));
    ClickOn(*intro, "_CloseButton");
    EXPECT_TRUE(RunUntil([&screens] { return screens->ActiveScreenType() == WindowType::MainUi; }, 3.0));
    EXPECT_TRUE(RunUntil([&intro] { return intro->CurrentState() >= S::Hidden; }, 3.0));
    EXPECT_TRUE(RunUntil([] { return Shown(); }, 10.0)) << "no character" << Journal();
}

// The percent weapon over the running game: the free reward fills the bar, the picture, then a click
// on close hides it.
TEST_P(KoWindowTest, ThePercentWeaponFillsItsBarAndAClickOnCloseLeavesIt) {
    ASSERT_TRUE(BootToArena());
    const auto percents = GameServicesHub::PercentWeaponsService();
    ASSERT_TRUE(percents && percents->Model() && percents->Model()->HasCurrentWeapon()) << Journal();
    percents->Model()->CurrentWeaponPercents(0.0f);
    const auto popup = std::dynamic_pointer_cast<Ui::Popups::PercentWeapon::GetPercentWeaponPopup>(
        Popups()->Get(WindowType::GetPercentWeaponOffer));
    ASSERT_TRUE(popup) << Journal();
    Popups()->ShowPopup(popup, WindowType::None, 0.0f);
    ASSERT_TRUE(RunUntil([&popup] { return popup->CurrentState() == S::Visible; }, 2.0));
    Wait(0.8);
    EXPECT_FALSE(popup->IsRefreshing());
    HideTheArena();
    ShowTheHud(false);
    Frame();
    EXPECT_TRUE(MatchesReference(References, "GetPercentWeaponOffer"));
    ShowTheHud(true);
    ClickOn(*popup, "_CloseButton");
    EXPECT_TRUE(RunUntil([&popup] { return popup->CurrentState() >= S::Hidden; }, 2.0));
    EXPECT_FALSE(Popups()->TryGetActivePopup(WindowType::Ko)) << "no follow-up: the KO popup stays closed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, KoWindowTest, TobbleTestSupport::PhoneAndDesktop(),
                         TobbleTestSupport::SizeParamName);

}  // namespace
}  // namespace ResultWindowsTests
