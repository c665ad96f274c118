/*
 * Checks the menu's offer cards against real offer cells: the countdown text, what a press opens
 * and which parts are visible. A test sets a cell's phase and times, makes the card from its
 * template, then clicks or runs frames and reads the recorded windows and sounds. Two kinds of
 * time are in play: countdowns follow the server clock that the test sets, while delays after a
 * press follow the frames it runs. Cell state that a card reads is set before the card is made.
 */
#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BloodOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PackOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PremiumOfferCard.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/SpecialOfferCard.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;
using Game::BusinessLogic::Models::OfferType;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OfferCardsTest : public MenuCardsFixture {};

// The countdown against the server's clock: the blood offer's cooldown is 180 s from the cell's
// deactivation.
TEST_F(OfferCardsTest, TheCountdownShowsTheTimeLeftInTheCellsPhase) {
    auto cell = Cell(OfferType::BloodOffer);
    ASSERT_NE(cell, nullptr);
    cell->CellActivated = false;
    cell->CellActivatedTimes = 0;
    cell->CellLastDeactivatedTime = clock->now;
    auto card = Make<C::BloodOfferCard>("BloodOfferCard");
    // The text is 180 s less the elapsed time with the fraction cut off: 57 leaves 123 s, or
    // 00:02:03, and 179.5 leaves half a second, shown as zero. At 900 the text stays at zero
    // instead of going negative. The step back from 179.5 to 179.0 shows that the text is worked
    // out anew from the clock and not counted down.
    const std::pair<double, const char*> table[] = {
        {0.0, "00:03:00"}, {57.0, "00:02:03"}, {179.5, "00:00:00"}, {179.0, "00:00:01"}, {900.0, "00:00:00"}};
    for (const auto& [elapsed, text] : table) {
        clock->now = cell->CellLastDeactivatedTime.AddSeconds(elapsed);
        // One frame is enough for the card to pick up the new clock time.
        RunFrame();
        EXPECT_EQ(TextOf(*card, "_TimerText"), text) << elapsed;
        EXPECT_EQ(card->CurrentTime(), text);
    }
    // An active cell counts down its showing time (the special offer's second showing: 90 s).
    auto special = Cell(OfferType::SpecialOffer);
    ASSERT_NE(special, nullptr);
    special->CellActivated = true;
    special->CellActivatedTimes = 1;
    // Activated 30 s ago with a showing time of 90 s, so 60 s are left and the text is 00:01:00.
    special->CellLastActivatedTime = clock->now.AddSeconds(-30.0);
    auto x2 = Make<C::SpecialOfferCard>("SpecialX2OfferCard");
    RunFrame();
    EXPECT_EQ(TextOf(*x2, "_TimerText"), "00:01:00");
}

// The sound and the opening effect come at once with the press. The cell switch, the roulette
// screen and the ticket message come after the delay, and once even though the button is pressed
// twice.
TEST_F(OfferCardsTest, AnOpenedCouponSwitchesTheCellsAndShowsTheMenuRouletteAfterItsDelay) {
    int raised = 0;
    Basement::GEvent::Attach(Common::Events::CommonEvents::onFreeRouletteTicketTaken,
                             [&raised](const std::any&) { ++raised; });
    auto coupon = Cell(OfferType::CouponOffer);
    auto blocked = Cell(OfferType::BlockedCouponOffer);
    ASSERT_NE(coupon, nullptr);
    ASSERT_NE(blocked, nullptr);
    coupon->CellActivated = true;
    auto card = Make<C::CouponOfferCard>("RouletteTicketCard", [](C::CouponOfferCard& c) {
        c.OfferType = OfferType::CouponOffer;
        c.isAvailable = true;
    });
    EXPECT_TRUE(Shown(*card, "_OfferCardButton"));
    EXPECT_FALSE(Shown(*card, "_TimerPanel"));
    Click(*card, "_OfferCardButton");
    Click(*card, "_OfferCardButton");  // one opening per card
    EXPECT_EQ(SoundCount("UI/small_prize"), 1);
    EXPECT_TRUE(Shown(*card, "_OpenCouponEffect"));
    // Nothing has switched after 1.0 s and everything has after 1.15 s, so the delay is pinned
    // between the two.
    Run(1.0);
    EXPECT_TRUE(ui->screens->shown.empty());
    EXPECT_TRUE(coupon->CellActivated);
    Run(0.15);
    EXPECT_FALSE(coupon->CellActivated);
    // Opening the coupon turns its own cell off and the blocked one on, which is what starts the
    // waiting time.
    EXPECT_TRUE(blocked->CellActivated);
    EXPECT_EQ(ui->screens->shown, std::vector<WindowType>{WindowType::MenuRoulette});
    EXPECT_EQ(ui->screens->transitions, std::vector<WindowType>{WindowType::WhiteTransition});
    EXPECT_EQ(raised, 1);
}

TEST_F(OfferCardsTest, ABlockedCouponShowsOnlyItsCountdown) {
    auto blocked = Cell(OfferType::BlockedCouponOffer);
    blocked->CellActivated = true;
    blocked->CellActivatedTimes = 1;  // its second blocking: 45 s
    blocked->CellLastActivatedTime = clock->now;
    auto card = Make<C::CouponOfferCard>("RouletteTicketCard", [](C::CouponOfferCard& c) {
        c.OfferType = OfferType::BlockedCouponOffer;
        c.isAvailable = false;
    });
    RunFrame();
    EXPECT_FALSE(Shown(*card, "_OfferCardButton"));
    EXPECT_TRUE(Shown(*card, "_TimerPanel"));
    EXPECT_EQ(TextOf(*card, "_TimerText"), "00:00:45");
    // The button is hidden, so its handler is called directly to show that the card itself refuses
    // the press.
    card->GetElementComponent<engine::Button>("_OfferCardButton")->OnClick().Invoke();
    // Longer than the opening delay, so an opening that had been started by mistake would show up
    // in the checks below.
    Run(1.5);
    EXPECT_TRUE(ui->screens->shown.empty());
    EXPECT_EQ(SoundCount("UI/small_prize"), 0);
}

// The first three cards show a popup, recorded in the order of the clicks. The daily box opens
// nothing itself and hands the press to the claim action that its owner set.
TEST_F(OfferCardsTest, OfferCardsOpenTheirWindows) {
    Click(*Make<C::BloodOfferCard>("BloodOfferCard"), "_OfferCardButton");
    Click(*Make<C::SpecialOfferCard>("SpecialX2OfferCard"), "_OfferCardButton");
    Click(*Make<C::PremiumOfferCard>("PremiumOfferCard"), "_OfferCardButton");
    EXPECT_EQ(ui->popups->shown, (std::vector<WindowType>{WindowType::BloodOffer, WindowType::SpecialX2Offer,
                                                          WindowType::Subscription}));
    int claimed = 0;
    auto box = Make<C::DailyRewardOfferBoxCard>(
        "DailyRewardBoxOfferCard",
        [&claimed](C::DailyRewardOfferBoxCard& c) { c.onClaimedAction = [&claimed] { ++claimed; }; });
    Click(*box, "_OfferCardButton");
    EXPECT_EQ(claimed, 1);
}

TEST_F(OfferCardsTest, APackCardIdlesInItsPacksAnimationWithItsLight) {
    // Both packs share one template, and the card's OfferType alone picks the light and the
    // animation.
    for (const OfferType type : {OfferType::StartPackOffer, OfferType::MasterPackOffer}) {
        auto card =
            Make<C::PackOfferCard>("PackOfferCard", [type](C::PackOfferCard& c) { c.OfferType = type; });
        const bool starter = type == OfferType::StartPackOffer;
        EXPECT_EQ(Shown(*card, "_StarterPackLightEffect"), starter);
        EXPECT_EQ(Shown(*card, "_MasterPackLightEffect"), !starter);
        auto* rig = card->GetElementComponent<engine::skeletal::SkeletonGraphic>("_PackSkeleton");
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->GetAnimationState(), nullptr);
        // Track 0 is where the idle animation plays; the null checks before it keep a missing rig
        // from crashing the test.
        const auto* entry = rig->GetAnimationState()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->GetAnimation(), nullptr);
        EXPECT_EQ(entry->GetAnimation()->Name(), starter ? "idle_starter" : "idle_master");
        // The idle has to loop, or the pack would stop moving after one pass.
        EXPECT_TRUE(entry->Loop());
    }
}

}  // namespace
}  // namespace MenuCardsTests
