/*
 * Registers small recording objects with the shared Updater, drives its four passes by hand and
 * checks which objects are called, in what order and with what time. Each callback appends a line
 * to one log, and the cases compare that log, or the Updater's list sizes, with what they expect.
 * A case that measures twice clears the log in between. The participants are locals registered by
 * pointer, so the fixture forgets the game state before and after each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace UpdaterTests {
namespace {

using Common::UpdaterSystem::IFixedUpdatable;
using Common::UpdaterSystem::ILateUpdatable;
using Common::UpdaterSystem::ISecondUpdatable;
using Common::UpdaterSystem::IUpdatable;
using Common::UpdaterSystem::Updater;

// Shared by the participants of a case, so the order of the lines is the order of the calls across
// objects and passes.
std::vector<std::string> calls;

// A participant of every pass that says which pass called it, and can act on the registry while
// it is being called.
class Participant : public IUpdatable,
                    public IFixedUpdatable,
                    public ILateUpdatable,
                    public ISecondUpdatable {
public:
    explicit Participant(std::string participantName) : name(std::move(participantName)) {}

    void CustomUpdate(float deltaTime) override {
        // The time is logged as whole hundredths so that the strings compare exactly: 0.5 becomes
        // update(50) and 0.1 becomes update(10).
        calls.push_back(name + ".update(" + std::to_string(static_cast<int>(deltaTime * 100)) + ")");
        // The line is logged before the hook runs, so a participant that changes the registry
        // still shows up in the log. The check is needed because calling an empty std::function
        // throws.
        if (onUpdate) {
            onUpdate();
        }
    }
    void CustomFixedUpdate(float step) override {
        calls.push_back(name + ".fixed(" + std::to_string(static_cast<int>(step * 100)) + ")");
    }
    void CustomLateUpdate(float) override { calls.push_back(name + ".late"); }
    void CustomSecondUpdate() override { calls.push_back(name + ".second"); }

    std::string name;
    std::function<void()> onUpdate;
};

// Only two of the four contracts.
class UpdateAndSecond : public IUpdatable, public ISecondUpdatable {
public:
    void CustomUpdate(float) override { calls.push_back("pair.update"); }
    void CustomSecondUpdate() override { calls.push_back("pair.second"); }
};

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some cases end with locals still registered, while the next one expects exact counts and
        // calls, so each has to start from fresh state.
        Basement::GameState::Forget();
        calls.clear();
    }
    void TearDown() override { Basement::GameState::Forget(); }

    // The order here is fixed, update, late, second, and the expected logs rely on it.
    static void AllPasses() {
        Updater& updater = Updater::Instance();
        updater.CustomFixedUpdate(0.02f);
        updater.CustomUpdate(0.5f);
        updater.CustomLateUpdate(0.5f);
        updater.CustomSecondUpdate();
    }
};

TEST_F(UpdaterTest, AnObjectJoinsTheListsOfItsContractsAndLeavesThemAll) {
    UpdateAndSecond pair;
    Updater& updater = Updater::Instance();
    updater.Register(&pair);
    EXPECT_EQ(updater.UpdateCount(), 1);
    EXPECT_EQ(updater.SecondUpdateCount(), 1);
    EXPECT_EQ(updater.FixedUpdateCount(), 0);
    EXPECT_EQ(updater.LateUpdateCount(), 0);
    AllPasses();
    EXPECT_EQ(calls, (std::vector<std::string>{"pair.update", "pair.second"}));

    updater.Unregister(&pair);
    // Without this the lines from before Unregister would still be there and the emptiness check
    // would fail.
    calls.clear();
    AllPasses();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(updater.UpdateCount() + updater.SecondUpdateCount(), 0);
}

TEST_F(UpdaterTest, PassesCallInRegistrationOrderWithTheirTimes) {
    Participant a("a");
    Participant b("b");
    Updater& updater = Updater::Instance();
    updater.Register(&a);
    updater.Register(&b);
    AllPasses();
    // A pass goes through both participants before the next pass starts; the step 0.02 shows as 2
    // and the delta 0.5 as 50.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixed(2)", "b.fixed(2)", "a.update(50)", "b.update(50)",
                                               "a.late", "b.late", "a.second", "b.second"}));
}

TEST_F(UpdaterTest, TwiceRegisteredRunsTwiceAndOneUnregisterRemovesOne) {
    Participant a("a");
    Participant b("b");
    Updater& updater = Updater::Instance();
    updater.Register(&a);
    updater.Register(&b);
    updater.Register(&a);
    updater.CustomUpdate(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update(10)", "b.update(10)", "a.update(10)"}));

    updater.Unregister(&a);  // the last occurrence goes
    calls.clear();
    updater.CustomUpdate(0.1f);
    // Had the first occurrence gone instead, the order would be b and then a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update(10)", "b.update(10)"}));

    Participant stranger("stranger");
    updater.Unregister(&stranger);  // not there: nothing changes
    EXPECT_EQ(updater.UpdateCount(), 2);
}

// A participant removed by an earlier one in the same pass is not called for the rest of that
// pass (it may be about to be freed); one added during a pass starts with the next pass.
TEST_F(UpdaterTest, ChangesDuringAPassRemovalsAtOnceAdditionsNextPass) {
    Participant first("first");
    Participant doomed("doomed");
    Participant late("late");
    Updater& updater = Updater::Instance();
    // The hook runs inside the update pass. At that moment doomed is still waiting behind first,
    // and late joins a list that is being walked.
    first.onUpdate = [&] {
        updater.Unregister(&doomed);
        updater.Register(&late);
    };
    updater.Register(&first);
    updater.Register(&doomed);
    updater.CustomUpdate(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.update(10)"}));

    // Left in place, the hook would register late a second time in the next pass.
    first.onUpdate = nullptr;
    calls.clear();
    updater.CustomUpdate(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.update(10)", "late.update(10)"}));
}

TEST_F(UpdaterTest, RemovingOneOccurrenceDuringAPassKeepsTheOther) {
    Participant a("a");
    Participant remover("remover");
    Updater& updater = Updater::Instance();
    updater.Register(&a);
    // The remover stands between the two occurrences of a, so one has been called and the other is
    // still to come when it acts.
    updater.Register(&remover);
    updater.Register(&a);
    remover.onUpdate = [&] { updater.Unregister(&a); };
    updater.CustomUpdate(0.1f);
    // The last occurrence was removed, so the second call in this pass is skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update(10)", "remover.update(10)"}));
}

}  // namespace
}  // namespace UpdaterTests
