#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "game/Scripts/Utils/Common/FSM/FsmNode.h"
#include "game/Scripts/Utils/Common/FSM/SelfCheckFsm.h"

namespace FsmTests {

enum class DoorState { Closed = 0, Open = 1, Locked = 2 };

inline const char* ToString(DoorState state) {
    switch (state) {
        case DoorState::Closed:
            return "Closed";
        case DoorState::Open:
            return "Open";
        case DoorState::Locked:
            return "Locked";
    }
    return "?";
}

using Tarrowen::GameUtils::FSM::FsmNode;
using Tarrowen::GameUtils::FSM::SelfCheckFsm;

// A node that writes its hooks into a shared journal and proposes what the test tells it to.
class JournalNode final : public FsmNode<DoorState, std::vector<std::string>*> {
public:
    // The journal is borrowed through a raw pointer and must outlive the node.
    JournalNode(std::string name_, std::vector<std::string>* journal) : name(std::move(name_)) {
        target = journal;
    }

    void OnEnter(DoorState from) override { target->push_back(name + ".enter(" + ToString(from) + ")"); }
    void OnExit(DoorState to) override { target->push_back(name + ".exit(" + ToString(to) + ")"); }
    void UpdateState(float) override { target->push_back(name + ".update"); }
    void FixedUpdate(float) override { target->push_back(name + ".fixed"); }
    // Hands out the proposal once and clears it. Without that, a node would propose the same move
    // again at its next check.
    std::optional<DoorState> CheckTransition() override { return std::exchange(proposal, std::nullopt); }

    std::string name;
    std::optional<DoorState> proposal;
};

// Keeps its own pointers to the two nodes so that a test can set their proposals directly. Locked
// ends up as a valid key without a node, which the empty-node test relies on.
class DoorFsm final : public SelfCheckFsm<DoorState, JournalNode> {
public:
    explicit DoorFsm(std::vector<std::string>* journal) {
        closed = std::make_shared<JournalNode>("Closed", journal);
        open = std::make_shared<JournalNode>("Open", journal);
        SetNode(DoorState::Closed, closed);
        SetNode(DoorState::Open, open);
        SetNode(DoorState::Locked, nullptr);  // ignored
    }
    bool Equals(DoorState a, DoorState b) const override { return a == b; }

    std::shared_ptr<JournalNode> closed;
    std::shared_ptr<JournalNode> open;
};

}  // namespace FsmTests

// Supplies the name "Game.Doors.DoorFsm" that the error line expected below contains.
ENGINE_REGISTER_TYPE(FsmTests::DoorFsm, "Game.Doors", "DoorFsm");

namespace FsmTests {
namespace {

class FsmTest : public ::testing::Test {
protected:
    std::string Journal() const {
        std::string all;
        for (const auto& line : journal) {
            all += (all.empty() ? "" : " ") + line;
        }
        return all;
    }

    // Declared before fsm, whose nodes write to it: members are destroyed in reverse order, so the
    // journal outlives the nodes.
    std::vector<std::string> journal;
    DoorFsm fsm{&journal};
    engine::ScopedLogCapture log;
};

TEST_F(FsmTest, StartEntersOnceAndTransitionsRunExitThenEnter) {
    fsm.Start(DoorState::Closed);
    // A second Start is ignored, so Open is not entered. The first Start passes the starting key
    // itself as the state it came from.
    fsm.Start(DoorState::Open);
    EXPECT_EQ(Journal(), "Closed.enter(Closed)");

    journal.clear();
    // The flag decides what a move to the current key does: false ignores it, true runs exit and
    // enter on the same node.
    fsm.TransitToNode(DoorState::Closed, false);
    EXPECT_EQ(Journal(), "");
    fsm.TransitToNode(DoorState::Closed, true);
    fsm.TransitToNode(DoorState::Open, false);
    EXPECT_EQ(Journal(), "Closed.exit(Closed) Closed.enter(Closed) Closed.exit(Open) Open.enter(Closed)");

    journal.clear();
    // Switches the node without running exit or enter, so the journal holds only the two updates.
    fsm.Force(DoorState::Closed);
    fsm.Update(0.1f);
    fsm.FixedUpdate(0.02f);
    EXPECT_EQ(Journal(), "Closed.update Closed.fixed");
    EXPECT_EQ(fsm.SelectedNode(), DoorState::Closed);
}

// A node's proposal takes effect before any update in that call, and only one transition happens.
TEST_F(FsmTest, SelfCheckTransitsOncePerUpdateBeforeUpdating) {
    fsm.Start(DoorState::Closed);
    journal.clear();
    // Both nodes have a proposal waiting. Closed moves to Open, but Open is not asked in the same
    // call; otherwise the machine would be back in Closed.
    fsm.closed->proposal = DoorState::Open;
    fsm.open->proposal = DoorState::Closed;
    fsm.Update(0.1f);
    EXPECT_EQ(Journal(), "Closed.exit(Open) Open.enter(Closed) Open.update");

    journal.clear();
    // Open's proposal is still waiting at this point. With checks off it is not asked for, so the
    // machine stays in Open.
    fsm.SetCheckTransitions(false);
    fsm.Update(0.1f);
    EXPECT_EQ(Journal(), "Open.update");
    EXPECT_EQ(fsm.SelectedNode(), DoorState::Open);
}

TEST_F(FsmTest, AKeyWithoutANodeLogsOnEveryUpdateUntilOneIsSelected) {
    fsm.Start(DoorState::Closed);
    journal.clear();
    fsm.TransitToNode(DoorState::Locked, false);
    // Closed is left normally and no enter follows, as there is no node to receive it.
    EXPECT_EQ(Journal(), "Closed.exit(Locked)");
    const std::string line = "FSM[Game.Doors.DoorFsm] switch to empty node [Locked]";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, line));
    fsm.Update(0.1f);
    fsm.Update(0.1f);
    // One line comes from the transition and one from each of the two updates.
    EXPECT_EQ(log->Count(), 3u);
    EXPECT_EQ(Journal(), "Closed.exit(Locked)");

    // Writing the key directly: the next update switches to its node, without hooks.
    fsm.SetSelectedNode(DoorState::Open);
    fsm.Update(0.1f);
    EXPECT_EQ(Journal(), "Closed.exit(Locked) Open.update");
    // The count stays at 3: once a key with a node is selected, updates stop logging.
    EXPECT_EQ(log->Count(), 3u);
}

TEST_F(FsmTest, TheCallbackNodeCallsWhatIsSet) {
    // The plain node is driven by assigned callbacks instead of overrides. A callback that is not
    // set is skipped, so the OnExit call below adds nothing to the journal.
    Tarrowen::GameUtils::FSM::FsmNode<DoorState> node;
    node.OnEnter(DoorState::Open);  // nothing set: nothing happens
    node.onEnter = [&](DoorState from) { journal.push_back(std::string("enter ") + ToString(from)); };
    node.update = [&](float) { journal.push_back("update"); };
    node.OnEnter(DoorState::Open);
    node.Update(0.5f);
    node.OnExit(DoorState::Closed);
    EXPECT_EQ(Journal(), "enter Open update");
}

}  // namespace
}  // namespace FsmTests
