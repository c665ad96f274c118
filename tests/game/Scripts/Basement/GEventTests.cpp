/*
 * Exercises an event bus on which handlers are attached under a category string, raised with an
 * optional std::any argument and detached by passing the same handler again. Handlers append words
 * to the log inherited from the loop fixture, and Joined turns that log into one string, so a
 * single comparison shows who was called, how often and in what order. The tests cover changes
 * made during a raise, repeated attachment, handlers tied to an owner, and exceptions. The last
 * test checks the event name constants against freshly generated categories.
 */
#include <any>
#include <set>
#include <stdexcept>
#include <string>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "game/Scripts/Common/Events/CollisionEvents.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"

namespace TobbleTests {
namespace {

using Basement::ZuvekFramework::AppEngine::LoopTransit;

class GEventTest : public LoopTest {
protected:
    // GoogleTest builds a new fixture object for each test, so each test gets its own category.
    // The name is made during construction, before SetUp resets the globals.
    const std::string category = GEvent::GetUniqueCategory();
    // Hides the base fixture's Say, whose lambda takes no argument and so does not fit a bus
    // handler. The text is copied into the lambda, but the log is reached through this, so the
    // handler must not be called after the test object is gone.
    GEvent::Handler Say(std::string text) {
        return [this, text](const std::any&) { log.push_back(text); };
    }
};

TEST_F(GEventTest, RaisesCallHandlersInAttachOrderWithTheArgument) {
    GEvent::Call(category, true);  // nobody attached: nothing happens
    bool paused = false;
    // The any_cast throws std::bad_any_cast unless the argument arrives as exactly a bool, so this
    // checks the type as well as the value.
    GEvent::Attach(category, [&](const std::any& value) { paused = std::any_cast<bool>(value); });
    GEvent::Attach(category, Say("second"));
    GEvent::Call(category, true);
    EXPECT_TRUE(paused);
    EXPECT_EQ(Joined(), "second");
}

TEST_F(GEventTest, ARaiseCallsTheHandlersAttachedWhenItBegan) {
    for (int count : {2, 4}) {
        // Both rounds share one category, and the first ends with a "late" handler still attached.
        // Without the reset it would be called in the second round too and spoil the expected
        // text.
        GEvent::Reset();
        log.clear();
        GEvent::Handler other = Say("other");
        GEvent::Handler self;
        // The lambda captures self by reference, which is why self is declared first and assigned
        // afterwards: by the time the handler runs, the variable holds the very handler that
        // Detach has to find.
        self = [&](const std::any&) {
            log.push_back("self");
            GEvent::Detach(category, self);
            GEvent::Detach(category, other);
            GEvent::Attach(category, Say("late"));
        };
        GEvent::Attach(category, self);
        GEvent::Attach(category, other);
        // Starts at 2 because self and other are already attached: a count of 2 adds no filler, a
        // count of 4 adds two.
        for (int i = 2; i < count; ++i) {
            GEvent::Attach(category, Say("filler"));
        }
        GEvent::Call(category);
        GEvent::Call(category);
        const std::string fillers = count == 4 ? " filler filler" : "";
        // With four handlers the first raise gives "self other filler filler": other is still
        // called although self has just detached it, and "late" has to wait. The second raise
        // gives "filler filler late".
        EXPECT_EQ(Joined(), "self other" + fillers + fillers + " late") << count << " handlers";
    }
}

TEST_F(GEventTest, EachAttachmentIsCalledAndDetachedOnce) {
    auto handler = Say("h");
    GEvent::Attach(category, handler);
    GEvent::Attach(category, handler);
    GEvent::Call(category);
    // Removes one of the two equal attachments, so the raises give two calls and then one. The
    // second Detach below takes the last one, and the category goes with it.
    GEvent::Detach(category, handler);
    GEvent::Call(category);
    EXPECT_EQ(Joined(), "h h h");
    GEvent::Detach(category, handler);
    EXPECT_FALSE(GEvent::HasCategory(category));
}

TEST_F(GEventTest, AHandlerTiedToAnOwnerLeavesWithIt) {
    LoopTransit owner;
    GEvent::Attach(category, Say("h"), &owner);
    owner.Drop();
    GEvent::Call(category);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(GEvent::HasCategory(category));
}

TEST_F(GEventTest, AnExplicitDetachAlsoRemovesItsDropHook) {
    LoopTransit owner;
    auto handler = Say("h");
    GEvent::Attach(category, handler, &owner);
    GEvent::Detach(category, handler);
    // A hook left behind would still act when the owner drops, and could take away the equal
    // handler attached on the next line. The final "h" shows that this handler survives the drop.
    EXPECT_EQ(owner.onDrop().Count(), 0u);
    GEvent::Attach(category, handler);  // someone else's equal handler, not tied to the owner
    owner.Drop();
    GEvent::Call(category);
    EXPECT_EQ(Joined(), "h");
}

TEST_F(GEventTest, AThrowingHandlerStopsTheRaise) {
    GEvent::Attach(category, [](const std::any&) { throw std::runtime_error("handler failure"); });
    GEvent::Attach(category, Say("after"));
    EXPECT_THROW(GEvent::Call(category), std::runtime_error);
    // The exception leaves Call at the first handler, so the one attached after it is not reached.
    EXPECT_TRUE(log.empty());
}

TEST_F(GEventTest, CatalogueNamesAreUniqueAndNeverMadeAgain) {
    using Common::Events::CollisionEvents;
    using Common::Events::CommonEvents;
    // A set merges equal strings, so a size equal to the number of constants listed proves that no
    // two share a name.
    const std::set<std::string> names{CommonEvents::gameStart,
                                      CommonEvents::gameExit,
                                      CommonEvents::gamePause,
                                      CommonEvents::gameFocus,
                                      CommonEvents::uiActivation,
                                      CommonEvents::weaponTimelineSignal,
                                      CommonEvents::openBank,
                                      CommonEvents::partDamaged,
                                      CommonEvents::partKilled,
                                      CommonEvents::partKilledWithDetaching,
                                      CommonEvents::partMarkApplied,
                                      CommonEvents::partTearingOffMarkApplied,
                                      CommonEvents::trashBinCleaned,
                                      CommonEvents::trashBinApplied,
                                      CommonEvents::applyTrashBin,
                                      CommonEvents::noAdsBought,
                                      CommonEvents::subscriptionBought,
                                      CommonEvents::softCurrencyBought,
                                      CommonEvents::hardCurrencyBought,
                                      CommonEvents::onFreeRouletteTicketTaken,
                                      CommonEvents::onDailyGiftTaken,
                                      CollisionEvents::damageItemApplied,
                                      CollisionEvents::damageItemTriggerApplied,
                                      CollisionEvents::damageItemDeactivated,
                                      CollisionEvents::damageItemTriggerDetected,
                                      CollisionEvents::collision2DEnter,
                                      CollisionEvents::collision2DExit,
                                      CollisionEvents::collision2DStay,
                                      CollisionEvents::trigger2DEnter,
                                      CollisionEvents::trigger2DExit,
                                      CollisionEvents::trigger2DStay,
                                      CollisionEvents::weaponHitCollision2DEnter,
                                      CollisionEvents::weaponHitCollision2DExit,
                                      CollisionEvents::weaponHitCollision2DStay,
                                      CollisionEvents::weaponHitTrigger2DEnter,
                                      CollisionEvents::weaponHitTrigger2DExit,
                                      CollisionEvents::weaponHitTrigger2DStay};
    EXPECT_EQ(names.size(), 37u);
    // The fixture's SetUp has already run Forget, so naming that started over after a reset and
    // repeated a catalogue name within 50 tries would be caught here.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(names.contains(GEvent::GetUniqueCategory()));
    }
    EXPECT_EQ(CommonEvents::gameStart.front(), '#');
}

}  // namespace
}  // namespace TobbleTests
