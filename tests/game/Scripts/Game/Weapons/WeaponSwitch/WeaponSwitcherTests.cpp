/*
 * Drives a real WeaponSwitcher through weapon changes, clearings and knock-outs and checks the
 * exact order of what it raises. The fixture's listeners write each event to one shared log; a
 * test brings the switcher into a state, drains the log with Take, acts, and compares what the act
 * alone logged. Object counts and the list of scene elements are read as well, often after another
 * Frame, because destroyed objects leave the scene while a frame runs. Time moves in steps of 0.25
 * s, so the 0.5 s flight to the trash bin takes two frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"
#include "tests/game/Scripts/Game/Weapons/WeaponTestFixture.h"
#include "tests/support/ExpectThrow.h"

namespace WeaponTests {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// Adds shortcuts but no state of its own, so the scenario loop can rerun SetUp and TearDown on one
// instance.
class WeaponSwitcherTest : public WeaponTest {
public:
    // Switches to the weapon and forgets what that logged.
    void Hold(const std::string& id) {
        switcher->ActivateWeapon(id);
        // Without this the events of the preparation would head the list that the next comparison
        // reads.
        Take();
    }
    // Logs the current try-for-free id.
    static void Trial(const Switcher& s) { Log().push_back("Trial(" + s.RandomLockedWeaponId() + ")"); }
    // Compares the exact name. An instance is named after its template, so a Gun made by the
    // switcher counts under "Gun(Clone)" and not under "Gun".
    static int CountNamed(const std::string& name) {
        int count = 0;
        for (auto* object : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
            count += object->Name() == name ? 1 : 0;
        }
        return count;
    }
};

// One step of a scenario and everything it logged.
struct Scenario {
    // Goes into SCOPED_TRACE, so a failure inside the loop tells which row it came from.
    const char* name;
    // May be empty; the act then starts from the switcher as SetUp left it.
    std::function<void(WeaponSwitcherTest&, Switcher&)> before;
    std::function<void(Switcher&)> act;
    // Compared as a whole, so order and repeats count, and an empty list means that the request
    // must raise nothing.
    Strings expected;
};

// A weapon without an object in the scene gives Init before Create and, in these rows, NewSelected
// at the end. One whose object is still there, such as Kept, gives Create without either. Deinit
// marks an object being given up, which is why leaving Kept or going to the finger logs none.
TEST_F(WeaponSwitcherTest, EachRequestRaisesItsEventsInOrder) {
    const std::vector<Scenario> scenarios = {
        {"finger first",
         {},
         [](Switcher& s) { s.ActivateDefaultWeapon(); },
         {"Switch(-,-)", "Finger", "Activated(Finger)", "Switched", "NewSelected"}},
        {"new weapon from the finger",
         [](auto& t, auto&) { t.Hold("Finger"); },
         [](Switcher& s) { s.ActivateWeapon("Gun"); },
         {"Switch(-,Gun)", "Destroy", "Init(Gun)", "Create(Gun)", "Activated(Gun)", "Switched",
          "NewSelected"}},
        {"new weapon drops the old",
         [](auto& t, auto&) { t.Hold("Gun"); },
         [](Switcher& s) { s.ActivateWeapon("Other"); },
         {"Switch(Gun(Clone),Other)", "Deinit(Gun)", "Destroy", "Init(Other)", "Create(Other)",
          "Activated(Other)", "Switched", "NewSelected"}},
        {"the id in hand",
         [](auto& t, auto&) { t.Hold("Gun"); },
         [](Switcher& s) { s.ActivateWeapon("Gun"); },
         {}},
        {"blocked",
         [](auto& t, auto& s) {
             // Gun has to be in hand before the block, since a blocked switcher ignores
             // ActivateWeapon.
             t.Hold("Gun");
             s.BlockWeaponSwitch();
         },
         [](Switcher& s) { s.ActivateWeapon("Other"); },
         {}},
        {"a kept weapon stays when switched away",
         [](auto& t, auto&) { t.Hold("Kept"); },
         [](Switcher& s) { s.ActivateWeapon("Gun"); },
         {"Switch(Kept(Clone),Gun)", "Destroy", "Init(Gun)", "Create(Gun)", "Activated(Gun)", "Switched",
          "NewSelected"}},
        {"a kept weapon is selected again",
         [](auto& t, auto&) {
             // Kept stays in the scene while Gun is held, so the act finds its object again and
             // logs neither Switch nor Init.
             t.Hold("Kept");
             t.Hold("Gun");
         },
         [](Switcher& s) { s.ActivateWeapon("Kept"); },
         {"Deinit(Gun)", "Destroy", "Create(Kept)", "Activated(Kept)", "Switched"}},
        {"the finger leaves the object in place",
         [](auto& t, auto&) { t.Hold("Gun"); },
         [](Switcher& s) { s.ActivateWeapon("Finger"); },
         {"Switch(Gun(Clone),-)", "Finger", "Activated(Finger)", "Switched", "NewSelected"}},
        {"clearing with nothing to clear is at once",
         [](auto& t, auto&) { t.Hold("Finger"); },
         [](Switcher& s) { s.ActivateWeapon("Clean"); },
         {"Destroy", "Switch(-,Clean)", "Destroy", "Init(Clean)", "Create(Clean)", "Activated(Clean)",
          "Switched", "NewSelected"}},
        // The try-for-free id drawn afterwards ends these logs: "Trial" while it is locked, none once
        // owned.
        {"knock-out with the finger and a trial not owned",
         [](auto&, auto& s) { s.ActivateDefaultWeapon(); },
         [](Switcher& s) {
             // The finger has no weapon object to give up, so the knock-out logs two Destroy
             // events and no Deinit.
             s.ClearWeapon(true);
             Trial(s);
         },
         {"Destroy", "Destroy", "Trial(Trial)"}},
        {"knock-out with an owned trial in hand",
         [](auto&, auto& s) {
             // The default weapon comes first because activating it draws the trial id; without an
             // id ActivateRandomLockedWeapon does nothing, as the last row shows.
             s.ActivateDefaultWeapon();
             s.ActivateRandomLockedWeapon();
             Own("Trial");  // bought during the trial
         },
         [](Switcher& s) {
             // An owned trial is dropped inside the call: its Deinit is logged at once and does
             // not wait for the second and the flight that a locked one gets.
             s.ClearWeapon(true);
             Trial(s);
         },
         {"Deinit(Trial)", "Destroy", "Trial()"}},
        {"the owned trial is drawn again when taken",
         [](auto&, auto& s) {
             // Drawn while Trial is locked and owned only afterwards, so the expected result needs
             // a second draw.
             s.ActivateDefaultWeapon();
             Own("Trial");
         },
         [](Switcher& s) {
             s.ActivateWeapon("Trial");
             Trial(s);
         },
         {"Switch(-,Trial)", "Destroy", "Init(Trial)", "Create(Trial)", "Activated(Trial)", "Switched",
          "NewSelected", "Trial()"}},
        {"no trial id: nothing", {}, [](Switcher& s) { s.ActivateRandomLockedWeapon(); }, {}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // gtest has already run SetUp once and runs TearDown once more after the test body.
        // Tearing down first keeps the calls paired and gives each row a new switcher and scene.
        TearDown();
        SetUp();
        // Calling an empty std::function would throw std::bad_function_call.
        if (scenario.before) {
            scenario.before(*this, *switcher);
        }
        Take();
        scenario.act(*switcher);
        EXPECT_EQ(Take(), scenario.expected);
    }
}

// Kept's record turns destroyOnWeaponSwitch off, so its object outlives the switch to Gun. The
// equal pointer and the count of one show that it is picked up again and not copied.
TEST_F(WeaponSwitcherTest, KeptWeaponIsTheSameObjectAndResetWeaponReturnsToIt) {
    Hold("Kept");
    WeaponItem* kept = switcher->ActiveWeapon();
    Hold("Gun");
    Hold("Kept");
    EXPECT_EQ(switcher->ActiveWeapon(), kept);
    EXPECT_EQ(CountNamed("Kept(Clone)"), 1);

    // Clearing takes the weapon out of hand but leaves its object and the remembered id, and
    // ResetWeapon works from these. No Init follows, as the object is still initialised.
    switcher->ClearWeapon(false);
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    Take();
    switcher->ResetWeapon();
    EXPECT_THAT(Take(), ElementsAre("Destroy", "Create(Kept)", "Activated(Kept)", "Switched"));
    EXPECT_EQ(switcher->ActiveWeapon(), kept);
}

// With the finger in hand ActiveWeapon is null and Finger is not, while Gun's object and its entry
// in ActiveWeapons stay. Switching to another weapon would have dropped Gun.
TEST_F(WeaponSwitcherTest, FingerKeepsThePreviousObjectAndItsEntry) {
    Hold("Gun");
    WeaponItem* gun = switcher->ActiveWeapon();
    Hold("Finger");
    // Lets a pending destruction happen, so that a lost Gun would show in the count below.
    Frame();
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    ASSERT_NE(switcher->Finger(), nullptr);
    EXPECT_EQ(switcher->Finger()->Id(), "Finger");
    EXPECT_THAT(switcher->ActiveWeapons(), ElementsAre(gun));
    EXPECT_EQ(CountNamed("Gun(Clone)"), 1);
    // Back to it: re-selected, not made again.
    switcher->ActivateWeapon("Gun");
    EXPECT_THAT(Take(), ElementsAre("Destroy", "Create(Gun)", "Activated(Gun)", "Switched"));
    EXPECT_EQ(switcher->ActiveWeapon(), gun);
}

// Clean's record asks for the elements to be destroyed before it is made, so the request only
// starts a flight. The first frame brings it to 0.25 s of 0.5 s; the second lands it, and Clean is
// made within that same frame.
TEST_F(WeaponSwitcherTest, ClearingFliesEveryElementIgnoresRequestsThenMakesTheWeapon) {
    Hold("Kept");
    auto* kept = &switcher->ActiveWeapon()->GetGameObject();
    kept->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    switcher->ActivateWeapon("Clean");
    EXPECT_THAT(Take(), ElementsAre("Destroy"));
    // The switcher turns switching off by itself for the flight and on again once Clean is made;
    // the test sets no block here.
    EXPECT_FALSE(switcher->IsSwitchEnabled());
    EXPECT_EQ(kept->Layer(), engine::LayerMask::NameToLayer("IgnoreGameplayObjects"));

    Frame();
    switcher->ActivateWeapon("Gun");  // ignored during the flight
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Deinit(Kept)", "Switch(-,Clean)", "Destroy", "Init(Clean)",
                                    "Create(Clean)", "Activated(Clean)", "Switched", "NewSelected"));
    EXPECT_TRUE(switcher->IsSwitchEnabled());
    EXPECT_EQ(ActiveId(), "Clean");
    // Landing deinitialises Kept, but its object is gone only after a further frame.
    Frame();
    EXPECT_EQ(CountNamed("Kept(Clone)"), 0);
    EXPECT_EQ(switcher->SceneWeaponElements().size(), 1u);  // the new weapon's own
}

// A knock-out in the middle of the flight stops Clean from being made, and the end of the clearing
// must not lift the block set meanwhile. Clean is still the remembered id, so the reset makes it
// later.
TEST_F(WeaponSwitcherTest, KnockOutDuringClearingKeepsTheBlockAndResetMakesTheWeapon) {
    Hold("Kept");
    switcher->ActivateWeapon("Clean");
    Frame();
    switcher->ClearWeapon(true);
    switcher->BlockWeaponSwitch();
    // One frame is spent already, so these two go past the 0.5 s at which the flight would have
    // landed and made Clean.
    Frames(2);
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    EXPECT_FALSE(switcher->IsSwitchEnabled());
    EXPECT_EQ(switcher->LastWeaponPath(), "Clean");
    Take();

    switcher->UnBlockWeaponSwitch();
    switcher->ResetWeapon();
    EXPECT_EQ(ActiveId(), "Clean");
    // The clearing noted the id, so this is not a newly selected weapon.
    EXPECT_THAT(Take(), ElementsAre("Destroy", "Switch(-,Clean)", "Destroy", "Init(Clean)", "Create(Clean)",
                                    "Activated(Clean)", "Switched"));
}

TEST_F(WeaponSwitcherTest, WithoutTrashBinTheElementsGoAtOnce) {
    // Without a target there is no flight to wait for: Clean is active before the call returns,
    // and Kept needs just one frame to go.
    arenas->trashBin = nullptr;
    Hold("Kept");
    switcher->ActivateWeapon("Clean");
    EXPECT_EQ(ActiveId(), "Clean");
    Frame();
    EXPECT_EQ(CountNamed("Kept(Clone)"), 0);
}

TEST_F(WeaponSwitcherTest, TrialWeaponNotOwnedFliesAfterOneSecondAndResetGivesTheFormerWeapon) {
    // Draws the trial id that ActivateRandomLockedWeapon depends on.
    switcher->ActivateDefaultWeapon();
    Hold("Gun");
    switcher->ActivateRandomLockedWeapon();
    EXPECT_EQ(ActiveId(), "Trial");
    Take();

    switcher->ClearWeapon(true);
    switcher->BlockWeaponSwitch();
    EXPECT_THAT(Take(), ElementsAre("Destroy"));  // not dropped: no Deinit yet
    EXPECT_EQ(switcher->RandomLockedWeaponId(), "Trial") << "still locked, so drawn again";
    Frames(3);  // 0.75 s: still waiting
    EXPECT_TRUE(Take().empty());
    // Seven frames in total make 1.75 s, which is past the 1.5 s of wait and flight.
    Frames(4);  // the wait and the flight are over
    EXPECT_THAT(Take(), ElementsAre("Deinit(Trial)"));
    Frame();
    EXPECT_EQ(CountNamed("Trial(Clone)"), 0);

    switcher->UnBlockWeaponSwitch();
    switcher->ResetWeapon();
    EXPECT_EQ(ActiveId(), "Gun");
    // Made again after its object was destroyed: not a new selection.
    EXPECT_THAT(Take(), ElementsAre("Switch(-,Gun)", "Destroy", "Init(Gun)", "Create(Gun)", "Activated(Gun)",
                                    "Switched"));
}

// The try-for-free weapon picked the ordinary way (shop, keys) is the player's own choice: the
// knock-out drops it as any weapon and the reset gives it back.
TEST_F(WeaponSwitcherTest, TheTrialWeaponPickedAsAnyWeaponComesBackAfterTheKnockOut) {
    switcher->ActivateDefaultWeapon();
    ASSERT_EQ(switcher->RandomLockedWeaponId(), "Trial");
    // Trial is also the drawn id here, but it is requested through ActivateWeapon. The way of the
    // request decides what is remembered, not the id.
    Hold("Trial");
    switcher->ClearWeapon(true);
    EXPECT_EQ(switcher->LastWeaponPath(), "Trial");
    switcher->ResetWeapon();
    EXPECT_EQ(ActiveId(), "Trial");
}

// The counterpart of the test above: the same weapon and knock-out, but reached through
// ActivateRandomLockedWeapon, so the finger stays the remembered choice.
TEST_F(WeaponSwitcherTest, TrialFromTheFingerGivesTheFingerBack) {
    switcher->ActivateDefaultWeapon();
    switcher->ActivateRandomLockedWeapon();
    switcher->ClearWeapon(true);
    EXPECT_EQ(switcher->LastWeaponPath(), "Finger");
}

// The two failures come at different depths. An unknown id throws before an event is raised, so
// Gun stays in hand. NoItem has a record and a template, so Gun is already dropped when the copy
// turns out to have no WeaponItem; the switcher is left without a weapon and the copy is
// destroyed.
TEST_F(WeaponSwitcherTest, MissingRecordAndTemplateWithoutItemFailAndLeaveNothingBehind) {
    Hold("Gun");
    EXPECT_THROW_MESSAGE(switcher->ActivateWeapon("Nope"), engine::InvalidOperationException,
                         "Not available WeaponConfig for Nope");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ActiveId(), "Gun");

    EXPECT_THROW_MESSAGE(switcher->ActivateWeapon("NoItem"), engine::InvalidOperationException,
                         "NoItem(Clone) not contains WeaponItem component!");
    EXPECT_THAT(Take(), ElementsAre("Switch(Gun(Clone),NoItem)", "Deinit(Gun)", "Destroy"));
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    Frame();
    EXPECT_EQ(CountNamed("NoItem(Clone)"), 0);
}

// The inner switch runs to its end, its NewSelected included, before the outer one goes on. The
// two closing NewSelected entries therefore belong to Other first and to Gun second, and the later
// request wins.
TEST_F(WeaponSwitcherTest, ListenerThatSwitchesInsideTheEventLeavesConsistentState) {
    bool once = true;
    // Added after the fixture's own listener, which is why the outer Switched is logged ahead of
    // the inner Switch.
    switcher->OnWeaponSwitched().Add([&] {
        if (once && switcher->ActiveWeapon() != nullptr && switcher->ActiveWeapon()->Id() == "Gun") {
            // Cleared before the nested call, so the listener cannot switch again from inside it.
            once = false;
            switcher->ActivateWeapon("Other");
        }
    });
    switcher->ActivateWeapon("Gun");
    EXPECT_EQ(ActiveId(), "Other");
    EXPECT_EQ(switcher->LastWeaponPath(), "Other");
    ASSERT_EQ(switcher->ActiveWeapons().size(), 1u);
    EXPECT_EQ(switcher->ActiveWeapons()[0]->Id(), "Other");
    const Strings events = Take();
    EXPECT_THAT(events,
                ElementsAre("Switch(-,Gun)", "Destroy", "Init(Gun)", "Create(Gun)", "Activated(Gun)",
                            "Switched", "Switch(Gun(Clone),Other)", "Deinit(Gun)", "Destroy", "Init(Other)",
                            "Create(Other)", "Activated(Other)", "Switched", "NewSelected", "NewSelected"));
    Frame();
    EXPECT_EQ(CountNamed("Gun(Clone)"), 0);
}

// The counter starts at 5, so the 0 read at the end has to come from the switch.
TEST_F(WeaponSwitcherTest, EveryNewWeaponResetsTheBloodScreenSpotCounter) {
    Write("Blood", R"({"restHitsCountForScreenSpots": 5})");
    Write("Characters", R"({"bloodConfig": "Blood"})");
    // The fixture leaves characters null, and the load must follow both writes because it reads
    // the files they make.
    configs->characters = engine::Resources::Load<TestConfigs::Characters>("Characters");
    ASSERT_TRUE(configs->characters);
    auto blood = configs->characters->BloodConfig().Get();
    ASSERT_TRUE(blood);
    switcher->ActivateWeapon("Gun");
    EXPECT_EQ(blood->RestHitsCountForScreenSpots(), 0);
}

TEST_F(WeaponSwitcherTest, DestroyAllWeaponElementsSurvivesElementsLeavingTheList) {
    Hold("Kept");
    Hold("Gun");
    for (int i = 0; i < 3; ++i) {
        Create("Spawned")->AddComponent<Game::Weapons::WeaponSwitch::WeaponTrashBinElement>();
    }
    // Kept, Gun and three spawned pieces: each weapon object carries an element of its own, and an
    // added element enters the list by itself.
    EXPECT_EQ(switcher->SceneWeaponElements().size(), 5u);
    Take();
    switcher->DestroyAllWeaponElements();
    // Kept is deinitialised too although only Gun is in hand, and no Destroy event is raised on
    // this path.
    EXPECT_THAT(Take(), ElementsAre("Deinit(Kept)", "Deinit(Gun)"));
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    Frame();  // each element's OnDestroy unregisters it while the objects go
    EXPECT_TRUE(switcher->SceneWeaponElements().empty());
    EXPECT_EQ(CountNamed("Spawned"), 0);
}

// A finger holding an object of the trial weapon lets go before the flight; other weapons' objects
// stay in hand.
TEST_F(WeaponSwitcherTest, TrialClearingStopsTheDragsOfItsObjectsFirst) {
    engine::GameObject* cameraObject = Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetOrthographic(true);
    // Makes a weapon's object draggable and puts a touch on it. The radius is large enough for a
    // touch at (0, 0) to catch it wherever it stands, and StartTouch returns the draggable itself
    // once caught. The returned component belongs to the object and goes with it.
    auto grab = [](WeaponItem* item) {
        engine::GameObject& object = item->GetGameObject();
        object.AddComponent<engine::Rigidbody2D>();
        auto* draggable = object.AddComponent<Game::GameInput::CommonDraggableItem>();
        draggable->simpleCatchRadius = 1.0e6f;
        EXPECT_EQ(draggable->StartTouch(0, engine::Vector2(0, 0)), draggable);
        return draggable;
    };
    switcher->ActivateDefaultWeapon();
    Hold("Kept");
    auto* kept = grab(switcher->ActiveWeapon());
    switcher->ActivateRandomLockedWeapon();
    ASSERT_EQ(ActiveId(), "Trial");
    auto* trial = grab(switcher->ActiveWeapon());
    int ended = 0;
    // Counts the event as well, so a release that did not announce the end of the drag would fail.
    trial->OnDragEnded.Add([&ended] { ++ended; });
    ASSERT_TRUE(kept->Captured());
    ASSERT_TRUE(trial->Captured());

    switcher->ClearWeapon(true);
    switcher->BlockWeaponSwitch();
    EXPECT_FALSE(trial->Captured());  // released at once, a second before the flight
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(kept->Captured());
    // Eight frames are 2 s, past the 1.5 s of wait and flight. Trial's object is gone by then, so
    // its draggable must not be used below this point.
    Frames(8);
    EXPECT_EQ(CountNamed("Trial(Clone)"), 0);
    EXPECT_TRUE(kept->Captured());
}

}  // namespace
}  // namespace WeaponTests
