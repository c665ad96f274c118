/*
 * Plays the slot machine's main panel from pull to payout and checks the model, the currency, the
 * sounds and the buttons at each stage. A pull settles the outcome at once: the spin is spent, the
 * result drawn and the coins paid, while the reels, the coin counter and the reward popup catch up
 * over later frames. That is why many tests check right after Pull() and again after
 * RunUntilStopped() or Run(). Spins and gift times go into the model before Open(), since showing
 * the machine can add the daily gift. Other tests cover the bank button's shake, switching panels,
 * a reel count that does not fit the record, and closing the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Reel.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotMachine.h"
#include "tests/game/Scripts/Ui/Screens/SlotsRoulette/SlotsFixture.h"

namespace SlotsTests {
namespace {

using Game::GameServices::SlotsRouletteServices::SpinRewardType;
using Ui::Screens::SlotsRoulette::Reel;
using Ui::Screens::SlotsRoulette::SlotMachine;
using AdResult = SlotsMachineContent::AdResult;

// Adds shortcuts for filling a weapon's collection, pulling the lever and reading the height of
// the coin counter.
class SlotsMachineContentTest : public SlotsFixture {
protected:
    // Unlocks every card of the weapon but the last `left`.
    void UnlockAllBut(const std::string& weaponId, int left) const {
        // The assertion needs a function returning void, and when it fails it ends this helper
        // only, not the calling test.
        const auto* collection = Config().CardsCollections().Find(weaponId);
        ASSERT_NE(collection, nullptr);
        const auto& cards = collection->CardDatas().Dictionary();
        // With 5 cards and one left out, count starts at 4. The loop unlocks four cards as count
        // falls to 0, then breaks on the fifth. With none left out, the loop simply runs to the
        // end.
        int count = static_cast<int>(cards.Count()) - left;
        for (const auto& [id, card] : cards) {
            if (count-- <= 0) {
                break;
            }
            SlotsModel().AddUnlockedCard(weaponId, id);
        }
    }
    // Raises the lever's event directly and so passes by the lever's own interactable state. A
    // pull that must be refused is therefore refused by the machine's content.
    void Pull() const { Machine().lever->OnKnobActivated().Invoke(); }
    float CounterY() const { return Machine().coinsCounterTransform->AnchoredPosition().y; }
};

// The count is the whole steps that fit in the duration, plus one. At 0.15 s a step, 0.29 s holds
// one whole step and gives 2, while 1.6 s holds ten and gives 11. A zero duration still gives one
// step.
TEST(ReelSteps, AtLeastOneFullSpeedStepAndOneMorePerWholeStep) {
    const std::pair<float, int> cases[] = {{0.0f, 1},  {0.1f, 1},  {0.15f, 2},
                                           {0.29f, 2}, {0.31f, 3}, {1.6f, 11}};
    for (const auto& [duration, steps] : cases) {
        EXPECT_EQ(Reel::RunSteps(duration, 0.15f), steps) << duration;
    }
}

TEST_F(SlotsMachineContentTest, ASpinTurnsEachReelLongerAndStopsOnTheDrawnCards) {
    SpinsWithoutGifts(3);
    Open();
    SlotMachine& machine = *Machine().slotMachine;
    int finished = 0;
    // The listener counts calls, so an event raised once per reel would show up as 3 instead of 1.
    machine.SpinnigFinished().AddListener([&finished] { ++finished; });
    Pull();
    ASSERT_TRUE(machine.IsSpinnig());
    const auto& durations = machine.LastDurations();
    ASSERT_EQ(durations.size(), 3u);
    // Strictly growing durations make the reels stop one after another in order.
    EXPECT_LT(durations[0], durations[1]);
    EXPECT_LT(durations[1], durations[2]);
    RunUntilStopped();
    EXPECT_FALSE(machine.IsSpinnig());
    EXPECT_EQ(finished, 1);
    const auto& results = Machine().lastSpinResults();
    for (std::size_t i = 0; i < machine.reels.size(); ++i) {
        const Reel& reel = *machine.reels[i];
        // A reel makes two steps beyond its full-speed ones. A duration of 0.31 s at 0.15 s a step
        // would give 3 + 2 = 5.
        EXPECT_EQ(reel.spinsCount(), Reel::RunSteps(durations[i], machine.reelOneSpinDuration) + 2) << i;
        ASSERT_NE(reel.MiddleCardImage(), nullptr);
        EXPECT_EQ(reel.MiddleCardImage()->GetSprite(), Config().CardDatas().At(results[i]).Sprite.Get()) << i;
        // The strip must come to rest at offset zero; anything else would leave the middle card
        // off its place.
        EXPECT_NEAR(reel.cardParentTransfrom->AnchoredPosition().y, 0.0f, 1e-3f) << i;
    }
    // All the reels share one loop sound, so it starts once and stops once, however many reels
    // turn.
    EXPECT_EQ(sounds->Count("loop " + std::string(SlotMachine::ReelSpinSound)), 1);
    EXPECT_EQ(sounds->Count("stop " + std::string(SlotMachine::ReelSpinSound)), 1);
    EXPECT_GE(sounds->Count("play UI/Slots/slots_press_lever2"), 3) << "each reel's stop";
}

TEST_F(SlotsMachineContentTest, ATeaseGivesTheLastReelTheLongestTime) {
    Open();
    SlotMachine& machine = *Machine().slotMachine;
    // Three copies of the record's first card, one for each reel.
    const std::vector<std::string> cards(3, Config().CardDatas().begin()->first);
    machine.StartSpin(cards, true);
    const auto& d = machine.LastDurations();
    const float max = machine.reelSpinnigDurationRange.y;
    // With the tease flag set, the last reel runs longer than the second by the full upper end of
    // the duration range, not by a drawn amount.
    EXPECT_NEAR(d[2] - d[1], max, 1e-5f);
    RunUntilStopped();
    // Fewer results than reels: refused and logged, nothing turns.
    machine.StartSpin({cards[0]}, false);
    EXPECT_FALSE(machine.IsSpinnig());
    EXPECT_TRUE(log->Contains("[SlotMachine] 1 results for 3 reels"));
}

// The scripted first spins: a new card of the first weapon, then a loss, then another new card.
TEST_F(SlotsMachineContentTest, SpinOutcomesSpendTheSpinLockTheButtonsAndPayWins) {
    SpinsWithoutGifts(3);
    currency->soft = 50.0f;
    Open();
    const float bonus = static_cast<float>(Config().BonusCoinsReward());
    struct Step {
        bool win;
        float coins;
    };
    // The coins are running totals after each spin: a win adds one bonus to the starting 50 and
    // the loss adds nothing, so the last row holds two bonuses.
    const Step steps[] = {{true, 50.0f + bonus}, {false, 50.0f + bonus}, {true, 50.0f + 2 * bonus}};
    int spins = 3;
    for (const Step& step : steps) {
        // The journal is emptied for each spin, so the sound counts below are per spin.
        sounds->entries.clear();
        Pull();
        --spins;
        // The reward type can be read while the reels still turn, because the draw is made at the
        // pull.
        const auto type = Machine().lastSpinRewardType();
        EXPECT_EQ(type == SpinRewardType::WinNewCard, step.win) << static_cast<int>(type);
        // Paid at once; the counter shows the old amount until the first coin lands.
        EXPECT_FLOAT_EQ(currency->soft, step.coins);
        EXPECT_EQ(SlotsModel().SpinsCount(), spins);
        // The buttons and the lever's lights stay locked until the reels stop. Both are checked
        // again after the wait.
        EXPECT_FALSE(Machine().AreButtonsInteractable());
        EXPECT_TRUE(Machine().leverLedsAnimator->GetBool("IsDisabled"));
        EXPECT_EQ(sounds->Count("play UI/Slots/slots_press_lever"), 1);
        RunUntilStopped();
        EXPECT_TRUE(Machine().AreButtonsInteractable());
        EXPECT_FALSE(Machine().leverLedsAnimator->GetBool("IsDisabled"));
        EXPECT_EQ(sounds->Count("play UI/Slots/sl_bonus"), step.win ? 1 : 0);
        if (step.win) {
            // On a win the card shown is the first of the drawn results.
            EXPECT_EQ(Machine().rewardCollectionCard->Id(), Machine().lastSpinResults().front());
            EXPECT_NE(Machine().coinsCounter()->CurrentAmount(), static_cast<int>(step.coins));
            Run(3.5);  // the counter comes in, the rain starts and the first coin lands
            EXPECT_EQ(sounds->Count("play UI/coins_few"), 1);
            EXPECT_NEAR(CounterY(), Machine().coinsCounterShowOffsetY, 1.0f);
            Run(4.0);  // every coin landed, the counter leaves
            EXPECT_NEAR(CounterY(), Machine().coinsCounterHideOffsetY, 1.0f);
        }
    }
    EXPECT_EQ(SlotsModel().TotalSpinsCount(), 3);
    // Two new cards came from the two wins; the loss unlocked none.
    EXPECT_EQ(SlotsModel().GetUnlockedCardIds(Config().FirstUnlockableWeaponId()).size(), 2u);
}

TEST_F(SlotsMachineContentTest, APullWithoutSpinsOrDuringASpinOnlyClicks) {
    SpinsWithoutGifts(1);
    Open();
    Pull();
    ASSERT_TRUE(Machine().slotMachine->IsSpinnig());
    // Spins are added while the reels turn, so the next pull is refused because of the running
    // spin and not for want of spins.
    SlotsModel().SpinsCount(5);
    // Drops the sounds of the accepted pull, so the zero count for its lever sound covers the two
    // refused pulls.
    sounds->entries.clear();
    Pull();  // spinning
    EXPECT_EQ(SlotsModel().SpinsCount(), 5);
    RunUntilStopped();
    SlotsModel().SpinsCount(0);
    Pull();  // no spins
    EXPECT_EQ(SlotsModel().SpinsCount(), 0);
    // The total stays at the one spin that really ran.
    EXPECT_EQ(SlotsModel().TotalSpinsCount(), 1);
    EXPECT_EQ(sounds->Count("play UI/Slots/slots_press_lever"), 0);
    // Each refused pull plays this sound, and so do the stopping reels, hence a lower limit
    // instead of an exact count.
    EXPECT_GE(sounds->Count("play UI/Slots/slots_press_lever2"), 2);
}

TEST_F(SlotsMachineContentTest, ARepeatedCardShowsTheCardWithItsSound) {
    // With every card of every weapon unlocked, a win has no new card to give and must be a
    // repeated one.
    for (const auto& [weapon, data] : Config().CardsCollections()) {
        UnlockAllBut(weapon, 0);
    }
    SlotsModel().TotalSpinsCount(10);  // past the scripted spins: a win or a loss is drawn
    SpinsWithoutGifts(30);
    Open();
    // The draw may give losses first, so the test pulls until a repeat comes, at most once for
    // each of the 30 spins. The fixture's fixed random seed keeps the run repeatable. Stopping at
    // the first repeat is what makes the sound count below exactly 1.
    for (int pull = 0; pull < 30 && Machine().lastSpinRewardType() != SpinRewardType::WinRepeatedCard;
         ++pull) {
        Pull();
        RunUntilStopped();
    }
    ASSERT_EQ(Machine().lastSpinRewardType(), SpinRewardType::WinRepeatedCard);
    EXPECT_EQ(sounds->Count("play UI/get_personage_rare"), 1);
    EXPECT_EQ(sounds->Count("play UI/Slots/sl_bonus"), 0);
    EXPECT_TRUE(Machine().AreButtonsInteractable());
}

TEST_F(SlotsMachineContentTest, ACompletingWinOpensTheWeaponRewardAndUnlocksOnItsHide) {
    const std::string weapon = Config().FirstUnlockableWeaponId();
    // One card is missing, and the first scripted spin gives a new card of this weapon, so that
    // spin completes the collection.
    UnlockAllBut(weapon, 1);
    SpinsWithoutGifts(2);
    Open();
    Pull();
    RunUntilStopped();
    ASSERT_EQ(Machine().lastSpinRewardType(), SpinRewardType::WinNewCard);
    // The weapon already belongs to the player before its reward popup has been shown.
    ASSERT_TRUE(Game::BusinessLogic::Models::WeaponCollection::IsWeaponBought(weapon));
    EXPECT_TRUE(Machine().IsWaitingForWeaponReward());
    // An ordinary win unlocks the buttons when the reels stop. A completing one keeps them locked
    // until the popup has gone.
    EXPECT_FALSE(Machine().AreButtonsInteractable());
    EXPECT_TRUE(Machine().fxFirework->ActiveSelf());
    // Stops 0.1 s short of the delay. The next 0.2 s carries it 0.1 s past, so the popup is pinned
    // to that window.
    Run(Machine().WeaponRewardDelay() - 0.1);
    EXPECT_TRUE(ui->popups->shown.empty()) << "not before the coins are on their way";
    Run(0.2);
    ASSERT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::WeaponReward});
    const auto reward = ui->popups->active.at(WindowType::WeaponReward);
    EXPECT_FALSE(Machine().AreButtonsInteractable()) << "locked while the reward shows";
    Run(0.5);
    // Hiding the popup is the signal that ends the wait; the second after it gives the screen time
    // to unlock.
    ui->popups->Hide(WindowType::WeaponReward);
    Run(1.0);
    EXPECT_TRUE(Machine().AreButtonsInteractable());
    EXPECT_TRUE(Machine().rewardCollectionCardButton->Interactable());
    EXPECT_FALSE(Machine().IsWaitingForWeaponReward());
}

// A reward popup dropped before it hides, or one the factory refuses, does not leave the screen locked.
TEST_F(SlotsMachineContentTest, AWeaponRewardThatNeverHidesStillUnlocks) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "dropped");
        if (refused) {
            // An empty builder makes the factory refuse the popup, so no hide can ever be
            // reported.
            Ui::UiManager::PopupMap::Register(WindowType::WeaponReward, Ui::UiManager::WindowBuilder());
        }
        SpinsWithoutGifts(1);
        Open();
        // Called directly, without a spin, this asks for the popup at once, so no frames need to
        // run before the check.
        Machine().OnWeaponRewarded(Config().FirstUnlockableWeaponId());
        if (!refused) {
            ASSERT_EQ(ui->popups->active.count(WindowType::WeaponReward), 1u);
            // The popup is taken out first because clearing the map removes its entry. It is then
            // dropped without ever having been hidden through the manager.
            auto popup = ui->popups->active.at(WindowType::WeaponReward);
            ui->popups->active.clear();
            popup->Drop();
        }
        EXPECT_TRUE(Machine().AreButtonsInteractable());
        EXPECT_FALSE(Machine().IsWaitingForWeaponReward());
        // The screen is dropped so that the next pass opens a new one with no state carried over.
        screen->Drop();
        screen.reset();
    }
    // The popup registry is shared between tests, so the builder emptied above has to be put back.
    Content::PopupsContent::Register();
}

// The daily gift comes once a day when the machine shows (also on a return from another panel); the
// free gift needs a video that ends in Success.
TEST_F(SlotsMachineContentTest, DailyAndFreeGiftsFollowTheServerClock) {
    SlotsModel().SpinsCount(0);
    // Both gift times lie one second in the past, so both gifts are due when the machine opens.
    // The daily one is added by the show itself, while the free one waits for its button.
    SlotsModel().NextDailySpinsRewardTime(clock->now.AddSeconds(-1));
    SlotsModel().NextFreeSpinsRewardTime(clock->now.AddSeconds(-1));
    std::vector<std::function<void(AdResult)>> answers;
    std::vector<std::string> placements;
    Open();
    const int daily = Config().DailySpinsReward();
    EXPECT_EQ(SlotsModel().SpinsCount(), daily);
    // Back from the grand prix the same day: nothing more.
    Machine().OnGrandPrixButtonClicked();
    screen->Content(SlotsRouletteContentType::GrandPrix)->Hide(SlotsRouletteContentType::SlotsMachine);
    EXPECT_EQ(SlotsModel().SpinsCount(), daily);
    // A day and a second takes the clock past the next daily time set by the first gift.
    clock->now = clock->now.AddDays(1).AddSeconds(1);
    // The argument names the panel to show next. Passing the machine itself hides it and shows it
    // again, which is what checks for gifts.
    Machine().Hide(SlotsRouletteContentType::SlotsMachine);
    EXPECT_EQ(SlotsModel().SpinsCount(), 2 * daily);

    Machine().SetVideoRequest([&](const std::string& placement, std::function<void(AdResult)> done) {
        placements.push_back(placement);
        answers.push_back(std::move(done));
    });
    EXPECT_TRUE(Machine().getFreeButton->GetGameObject().ActiveSelf());
    // None of these three results may add spins or use up the offer, so the button stays and can
    // be pressed again.
    for (const AdResult result : {AdResult::Error, AdResult::Skip, AdResult::NoInternet}) {
        Machine().OnGetFreeButtonClicked();
        answers.back()(result);
        EXPECT_EQ(SlotsModel().SpinsCount(), 2 * daily) << static_cast<int>(result);
        EXPECT_TRUE(Machine().getFreeButton->GetGameObject().ActiveSelf());
    }
    Machine().OnGetFreeButtonClicked();
    answers.back()(AdResult::Success);
    EXPECT_EQ(SlotsModel().SpinsCount(), 2 * daily + Config().FreeSpinsReward());
    // Success starts the cooldown: the real button gives way to its inactive look.
    EXPECT_FALSE(Machine().getFreeButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Machine().getFreeButtonFake->ActiveSelf());
    EXPECT_EQ(placements.front(), "Default");
    // Shown again before the cooldown: the free button stays off.
    Machine().Hide(SlotsRouletteContentType::SlotsMachine);
    EXPECT_FALSE(Machine().getFreeButton->GetGameObject().ActiveSelf());
}

TEST_F(SlotsMachineContentTest, TheBankButtonShakesEveryCycleWhileNoSpinsAreLeft) {
    SpinsWithoutGifts(0);
    Open();
    const engine::Transform& bank = Machine().bankButton->GetGameObject().GetTransform();
    // One cycle is the pause plus 2 * shakeTimes + 1 turns. With shakeTimes at 3 that would be 7
    // turns.
    const double cycle =
        Machine().shakeDelay + (2 * Machine().shakeTimes + 1) * Machine().shakeRotationDuration;
    // IsShaking() is already true in the opening pause, before the button has moved.
    ASSERT_TRUE(Machine().IsShaking());
    Run(Machine().shakeDelay - 0.1);
    EXPECT_NEAR(bank.LocalEulerAngles().z, 0.0f, 1e-3f) << "still in the pause";
    // This ends 0.1 s after the pause, while the button is swinging.
    Run(0.2);
    // The remainder brings the angle into -180 to 180, so 355 degrees reads as -5 and a swing to
    // either side counts as a small angle.
    EXPECT_GT(std::abs(std::remainder(bank.LocalEulerAngles().z, 360.0f)), 1.0f) << "swinging";
    Run(cycle);  // the second cycle runs
    EXPECT_TRUE(Machine().IsShaking());
    // Spins arriving in mid-cycle do not cut the swing short. The cycle runs out, the button comes
    // back to zero and no new cycle starts.
    SlotsModel().SpinsCount(3);
    Run(cycle + 0.1);
    EXPECT_FALSE(Machine().IsShaking()) << "the cycle ended with spins";
    EXPECT_NEAR(std::remainder(bank.LocalEulerAngles().z, 360.0f), 0.0f, 1e-3f);
}

TEST_F(SlotsMachineContentTest, AMachineWhoseReelsDifferFromTheRecordKeepsItsLeverOff) {
    auto* machine = engine::Templates::Load(Content::SlotsContent::SlotsRoulettePath)
                        ->GetComponentInChildren<SlotMachine>(true);
    ASSERT_NE(machine, nullptr);
    // A copy is kept because the change is made to the loaded template, from which the screen is
    // built, and not to one instance.
    const auto reels = machine->reels;
    machine->reels.pop_back();
    SpinsWithoutGifts(3);
    Open();
    // The template gets its reels back as soon as the screen exists, so later tests build the full
    // machine.
    machine->reels = reels;
    EXPECT_FALSE(Machine().IsLeverUsable());
    EXPECT_FALSE(Machine().lever->Interactable());
    EXPECT_TRUE(log->Contains("the machine has 2 reels and the record draws 3 cards"));
    // The lever is off, but Pull() passes by it, so the machine must refuse by itself and leave
    // the three spins alone.
    Pull();
    EXPECT_EQ(SlotsModel().SpinsCount(), 3);
}

TEST_F(SlotsMachineContentTest, ButtonsSwitchPanelsAndCloseShowsTheHudWithTheBear) {
    Open();
    Machine().OnBankButtonClicked();
    EXPECT_TRUE(screen->Content(SlotsRouletteContentType::Bank)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Machine().GetGameObject().ActiveSelf());
    // Hide() is called directly instead of through a close button, so going back adds no click to
    // the count at the end.
    screen->Content(SlotsRouletteContentType::Bank)->Hide(SlotsRouletteContentType::SlotsMachine);
    Machine().OnGrandPrixButtonClicked();
    EXPECT_TRUE(screen->Content(SlotsRouletteContentType::GrandPrix)->GetGameObject().ActiveSelf());
    screen->Content(SlotsRouletteContentType::GrandPrix)->Hide(SlotsRouletteContentType::SlotsMachine);
    Machine().OnCloseButtonClicked();
    Machine().OnCloseButtonClicked();  // a second tap during the screen's hide asks nothing more
    using Shown = std::pair<WindowType, WindowType>;
    EXPECT_EQ(ui->screens->shown, (std::vector<Shown>{{WindowType::MainUi, WindowType::BearTransition}}));
    // The clicks are the bank button, the grand prix button and the first close; the second close
    // makes none.
    EXPECT_EQ(sounds->Count("play UI/button_click"), 3);
}

// The screen dropped mid-spin (its back key closes it whatever the panel shows) stops the reels' loop.
TEST_F(SlotsMachineContentTest, ADropMidSpinStopsTheReelLoop) {
    SpinsWithoutGifts(1);
    Open();
    Pull();
    // One second in, the reels are still turning and their loop sound is playing.
    Run(1.0);
    ASSERT_EQ(sounds->Count("loop UI/Slots/slots_reel_spin"), 1);
    screen->Drop();
    // Letting go of the screen here also keeps TearDown from dropping it a second time.
    screen.reset();
    RunFrame();
    EXPECT_EQ(sounds->Count("stop UI/Slots/slots_reel_spin"), 1);
}

TEST_F(SlotsMachineContentTest, TheScreenPlaysItsMusicUntilItsHideWhichWaits) {
    Open();
    EXPECT_EQ(sounds->entries.front(), "play UI/notepad_opening");
    EXPECT_EQ(sounds->Count("loop UI/Slots/qel_sl_music"), 1);
    // The closing sound and the end of the music come at once, while the closing itself waits for
    // FadeDelay.
    screen->Hide(true, false);
    EXPECT_EQ(sounds->Count("play UI/notepad_closing"), 1);
    EXPECT_EQ(sounds->Count("stop UI/Slots/qel_sl_music"), 1);
    EXPECT_NE(screen->CurrentState(), Ui::UiManager::EffectGUIBehaviourState::Closing);
    // The extra 0.05 s takes the run just past the delay, after which the screen may no longer
    // count as visible.
    Run(SlotsRouletteScreen::FadeDelay + 0.05);
    EXPECT_NE(screen->CurrentState(), Ui::UiManager::EffectGUIBehaviourState::Visible);
    // A second hide does not close the sound twice.
    screen->Hide(true, false);
    EXPECT_EQ(sounds->Count("play UI/notepad_closing"), 1);
}

}  // namespace
}  // namespace SlotsTests
