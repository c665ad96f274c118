/*
 * Drives the HUD's offer column through fake services: a test sets the offer list or the
 * character's state, runs frames, then reads button positions, the container's scale or the log.
 * List changes become visible only on a selection frame, so tests call NextSelection after
 * changing the list. Show and hide are animated, so their results are read after the tween has had
 * time to end. The last two tests press the offer buttons and follow the click to the opened
 * window or the rewarded video.
 */
#include "tests/game/Scripts/Ui/HudFixture.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Ui/Screens/Main/Offers/MainUiOffersPanel.h"
#include "game/Scripts/Ui/Screens/Main/Offers/SlotsRouletteOffer.h"
#include "game/Scripts/Ui/Screens/Main/Offers/TryForFreeOffer.h"

namespace HudTests {
namespace {

using Game::BusinessLogic::Models::OfferType;
using Ui::Screens::Main::Offers::MainUiOffersPanel;
using Ui::Screens::Main::Offers::TryForFreeOffer;

constexpr OfferType Slots = OfferType::SlotsRouletteOffer;
constexpr OfferType Free = OfferType::TryForFreeWeaponRewardedVideoOffer;

// A screen stand-in for the roulette.
class Roulette final : public EffectGuiBehaviour {
public:
    WindowType Type() const override { return WindowType::SlotsRoulette; }
};

// Finds the buttons by object name below the HUD root, so the helpers other than Panel,
// NextSelection and Scale need an opened HUD.
class MainUiOffersPanelTest : public HudFixture {
protected:
    MainUiOffersPanel& Panel() {
        // Opening the HUD is part of this call, so whatever the panel should find at its start has
        // to be set up before it.
        OpenHud();
        MainUiOffersPanel* panel = MainUiOffersPanel::Instance();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    engine::GameObject* Button(const char* name) const {
        engine::GameObject* found = nullptr;
        for (engine::Transform* child :
             hud->sceneObject()->GetComponentsInChildren<engine::Transform>(true)) {
            if (child->GetGameObject().Name() == name) {
                // The search goes on after a match, so the last object with the name wins; null
                // means that none has it.
                found = &child->GetGameObject();
            }
        }
        return found;
    }
    // "-" when the button is inactive, else its anchored y.
    std::string Slot(const char* name) const {
        // A button that does not exist reads as "-" too. The y is cut to a whole number, which is
        // why expected values are built from the spacing cast to int in the same way.
        const engine::GameObject* button = Button(name);
        if (button == nullptr || !button->ActiveSelf()) {
            return "-";
        }
        return std::to_string(
            static_cast<int>(button->GetComponent<engine::RectTransform>()->AnchoredPosition().y));
    }
    void Press(const char* name) const {
        engine::GameObject* object = Button(name);
        auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it, so the name in the
        // message tells which press went missing.
        ASSERT_NE(button, nullptr) << name;
        // The click event is raised directly, without any pointer input.
        button->OnClick().Invoke();
    }
    // Runs to the next selection frame.
    static void NextSelection() {
        // The body runs before the check, so at least one frame passes even when the current one
        // is a selection frame: with a period of 10, frame 20 leads to 30, and frame 23 also leads
        // to 30.
        do {
            RunFrame();
        } while (engine::Time::FrameCount() % MainUiOffersPanel::SelectionFramePeriod != 0);
    }
    static float Scale(const MainUiOffersPanel& panel) {
        // The x scale stands for the visibility of the whole column: 1 when shown, 0 when hidden.
        return panel.containerRectTransform.Get()->GetTransform().LocalScale().x;
    }
};

// The service is asked on one frame in ten with the panel's maximum; the buttons are re-laid at
// spacing x i only when the list changes (order included); an unchanged list leaves them alone.
TEST_F(MainUiOffersPanelTest, SelectsOnEveryTenthFrameAndReLaysOnlyChangedLists) {
    MainUiOffersPanel& panel = Panel();
    const int spacing = static_cast<int>(panel.spacing);
    // With a spacing of zero the first and second slots would both read "0", and the table below
    // could not tell the two orders apart.
    ASSERT_NE(spacing, 0);
    EXPECT_EQ(Slot(Content::HudContent::SlotsRouletteOfferName), "-");
    EXPECT_EQ(Slot(Content::HudContent::TryForFreeOfferName), "-");
    NextSelection();
    // Drops the requests made while the HUD was opening. Any 30 frames in a row hold three
    // multiples of 10, hence three requests.
    offers->asked = 0;
    RunFrames(30);
    EXPECT_EQ(offers->asked, 3);
    EXPECT_EQ(offers->lastMaxCount, panel.maxOffersCount);

    struct Case {
        std::vector<OfferType> list;
        std::string slots;
        std::string free;
    };
    const std::string zero = "0";
    const std::string second = std::to_string(spacing);
    // Each list differs from the one before it, so each must cause a new layout; the second only
    // swaps the order of the first. The last one leaves the slots button active at 0 for the check
    // after the loop.
    const Case cases[] = {
        {{Slots, Free}, zero, second}, {{Free, Slots}, second, zero}, {{Free}, "-", zero}, {{}, "-", "-"},
        {{Slots}, zero, "-"},
    };
    for (const Case& c : cases) {
        offers->offers = c.list;
        NextSelection();
        EXPECT_EQ(panel.CurrentOffers(), c.list);
        EXPECT_EQ(Slot(Content::HudContent::SlotsRouletteOfferName), c.slots) << c.list.size();
        EXPECT_EQ(Slot(Content::HudContent::TryForFreeOfferName), c.free) << c.list.size();
    }
    // The same list again: nothing is re-laid.
    auto* rect = Button(Content::HudContent::SlotsRouletteOfferName)->GetComponent<engine::RectTransform>();
    // 999 is a mark that no layout here produces. The list is still {Slots}, and a new layout
    // would put the button back to 0.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, 999.0f});
    NextSelection();
    EXPECT_EQ(Slot(Content::HudContent::SlotsRouletteOfferName), "999");
}

TEST_F(MainUiOffersPanelTest, AnOfferWithoutAButtonLogsItsType) {
    MainUiOffersPanel& panel = Panel();
    // Messages from opening the HUD are removed, so the match below can only come from the
    // selection that follows.
    log.Sink().Clear();
    offers->offers = {OfferType::BloodOffer, Free};
    NextSelection();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "There is not offer type: BloodOffer."));
    // The offer without a button still uses up its index: the free offer is at index 1, so it lies
    // at 1 x spacing and not at 0.
    EXPECT_EQ(Slot(Content::HudContent::TryForFreeOfferName),
              std::to_string(static_cast<int>(panel.spacing)));
}

// The state table: shown only while active and unblocked; blockers never go below zero; a kill
// while sliding in replaces the tween by the hiding one.
TEST_F(MainUiOffersPanelTest, ShownOnlyWhileAliveAndUnblocked) {
    MainUiOffersPanel& panel = Panel();
    RunFrame();
    struct Step {
        const char* what;
        // Plain function pointers take only lambdas without captures, so the panel and the
        // characters are passed in as arguments.
        void (*act)(MainUiOffersPanel&, Characters&);
        bool shown;
        int blockers;
    };
    // The steps build on one another and cannot be reordered. A count that slipped to -1 in the
    // first step would leave "first blocker" at 0 instead of 1. "Removed while out" shows that
    // having no blockers is not enough while the character is down.
    const Step steps[] = {
        {"remove without blockers", [](MainUiOffersPanel& p, Characters&) { p.RemoveBlocker(); }, true, 0},
        {"first blocker", [](MainUiOffersPanel& p, Characters&) { p.AddBlocker(); }, false, 1},
        {"second blocker", [](MainUiOffersPanel& p, Characters&) { p.AddBlocker(); }, false, 2},
        {"one removed", [](MainUiOffersPanel& p, Characters&) { p.RemoveBlocker(); }, false, 1},
        {"both removed", [](MainUiOffersPanel& p, Characters&) { p.RemoveBlocker(); }, true, 0},
        {"knock-out", [](MainUiOffersPanel&, Characters& c) { c.KnockOut(); }, false, 0},
        {"blocker while out", [](MainUiOffersPanel& p, Characters&) { p.AddBlocker(); }, false, 1},
        {"removed while out", [](MainUiOffersPanel& p, Characters&) { p.RemoveBlocker(); }, false, 0},
        {"extra removal", [](MainUiOffersPanel& p, Characters&) { p.RemoveBlocker(); }, false, 0},
        {"respawn", [](MainUiOffersPanel&, Characters& c) { c.Respawn(); }, true, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(panel, *characters);
        // The extra 0.1 s carries the run past the end of the tween, so the scale is at its final
        // value.
        Run(panel.showHideAnimationDuration + 0.1);
        EXPECT_EQ(panel.IsShown(), step.shown);
        EXPECT_EQ(panel.BlockersCount(), step.blockers);
        EXPECT_NEAR(Scale(panel), step.shown ? 1.0f : 0.0f, 1e-3f);
    }
    // A kill half-way through the slide in: the column ends hidden.
    characters->KnockOut();
    Run(panel.showHideAnimationDuration + 0.1);
    characters->Respawn();
    // At half the duration the slide in is still under way when the second knock-out comes. If it
    // kept running, it would bring the scale back to 1.
    Run(panel.showHideAnimationDuration / 2.0);
    characters->KnockOut();
    Run(panel.showHideAnimationDuration + 0.1);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_NEAR(Scale(panel), 0.0f, 1e-3f);
}

// A second panel logs its error and stays inert; destroying the registered one lets a rebuilt HUD
// register its panel.
TEST_F(MainUiOffersPanelTest, OnePanelAtATimeAndARebuiltHudRegistersAgain) {
    MainUiOffersPanel& first = Panel();
    engine::GameObject* copy = nullptr;
    {
        log.Sink().Clear();
        copy = engine::Object::Instantiate(engine::Templates::Load(Content::HudContent::MainUiPath),
                                           &canvasRect->GetTransform());
        // The copy's panel reports the conflict by the end of this frame, so the log is read only
        // afterwards.
        RunFrame();
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, MainUiOffersPanel::SecondPanelError));
    }
    EXPECT_EQ(MainUiOffersPanel::Instance(), &first);
    // Destroying the copy must not clear the registration, which belongs to the first panel.
    engine::Object::DestroyImmediate(copy);
    EXPECT_EQ(MainUiOffersPanel::Instance(), &first);

    // The first panel goes away with its HUD, so the reference taken above must not be used from
    // here on.
    hud->Drop();
    hud.reset();
    RunFrame();
    EXPECT_EQ(MainUiOffersPanel::Instance(), nullptr);
    OpenHud();
    EXPECT_NE(MainUiOffersPanel::Instance(), nullptr);
}

// The slot button opens the roulette with the bear transition unless the character is out; without
// the roulette registered the factory's refusal is logged.
TEST_F(MainUiOffersPanelTest, TheSlotButtonOpensTheRouletteUnlessKnockedOut) {
    Panel();
    offers->offers = {Slots};
    NextSelection();
    RunFrame();
    {
        log.Sink().Clear();
        Press(Content::HudContent::SlotsRouletteOfferName);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "the roulette did not open"));
    }
    ui->screens->windows[WindowType::SlotsRoulette] = std::make_shared<Roulette>();
    // The flag is set directly rather than through KnockOut, so the result rests on the state the
    // click handler finds when the button is pressed.
    characters->isKilled = true;
    Press(Content::HudContent::SlotsRouletteOfferName);
    // The list has not been cleared since the test began, so this also shows that the refused
    // attempt above was not recorded as an opened window.
    EXPECT_TRUE(ui->screens->shown.empty());
    characters->isKilled = false;
    Press(Content::HudContent::SlotsRouletteOfferName);
    EXPECT_EQ(ui->screens->shown, std::vector<WindowType>{WindowType::SlotsRoulette});
}

// Try-for-free: the "Default" rewarded video, and only its success switches the offer's cell on;
// clicks while knocked out ask nothing; the icon shows the weapon offered for free.
TEST_F(MainUiOffersPanelTest, TryForFreeSwitchesTheCellOnOnlyAfterASuccessfulVideo) {
    // The weapon is chosen before the HUD opens, so that it is there when the offer picks what to
    // show.
    switcher->RandomLockedWeaponId("Pistol");
    Panel();
    offers->offers = {Free};
    NextSelection();
    RunFrame();
    TryForFreeOffer* offer =
        Button(Content::HudContent::TryForFreeOfferName)->GetComponent<TryForFreeOffer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->CurrentWeaponId(), "Pistol");
    const engine::Image* icon = offer->weaponIconImage.Get();
    EXPECT_TRUE(icon != nullptr && icon->GetSprite() != nullptr);

    std::vector<std::string> placements;
    TryForFreeOffer::AdResult answer = TryForFreeOffer::AdResult::Skip;
    // The callback answers at once, so the cell can be checked right after each press. It holds
    // references to the local answer and placements: assigning answer changes the next result
    // without a new callback, and the callback must not run after this test's body ends.
    offer->SetRewardedVideoRequest(
        [&](const std::string& placement, std::function<void(TryForFreeOffer::AdResult)> done) {
            placements.push_back(placement);
            done(answer);
        });
    const auto cells = context->GetChild<Game::BusinessLogic::Models::OfferCollection>("Player", "Offers");
    const auto cell = cells ? cells->TryGetChild(TryForFreeOffer::OfferCellKey) : nullptr;
    ASSERT_NE(cell, nullptr);

    characters->isKilled = true;
    Press(Content::HudContent::TryForFreeOfferName);
    EXPECT_TRUE(placements.empty());
    characters->isKilled = false;
    // The failures come before the success, so that each is checked while the cell is still off.
    for (const auto failed : {TryForFreeOffer::AdResult::Skip, TryForFreeOffer::AdResult::Error,
                              TryForFreeOffer::AdResult::NotAvailable}) {
        answer = failed;
        Press(Content::HudContent::TryForFreeOfferName);
        EXPECT_FALSE(cell->CellActivated);
    }
    answer = TryForFreeOffer::AdResult::Success;
    Press(Content::HudContent::TryForFreeOfferName);
    EXPECT_TRUE(cell->CellActivated);
    // Three failures and one success make four requests; the press while knocked out added none.
    EXPECT_EQ(placements, std::vector<std::string>(4, "Default"));
}

}  // namespace
}  // namespace HudTests
