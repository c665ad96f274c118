#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/Scripts/Utils/HSM/StateMachine.h"
#include "tests/support/ExpectThrow.h"

namespace {

using Utils::HSM::State;
using Utils::HSM::StateMachine;

struct Hit {};
struct Rest {};
struct Unknown {};

using Journal = std::vector<std::string>;

std::string Joined(const Journal& journal) {
    std::string all;
    for (const auto& line : journal) {
        all += (all.empty() ? "" : " ") + line;
    }
    return all;
}

// A state that writes its hooks into the journal and keeps the token of each stay.
class Leaf final : public State {
public:
    Leaf(std::string name_, Journal& journal_) : name(std::move(name_)), journal(journal_) {}

    std::string name;
    Journal& journal;
    std::vector<engine::CancellationToken> tokens;
    bool failWork = false;

protected:
    void OnEnter() override { journal.push_back(name + ".enter"); }
    void OnExit() override { journal.push_back(name + ".exit"); }
    engine::Task<void> DoWork() override {
        tokens.push_back(Token());
        if (failWork) {
            throw std::runtime_error("work of " + name + " failed");
        }
        co_return;
    }
};

// A machine of the given children; the first is its initial state.
class Machine final : public StateMachine {
public:
    Machine(std::string name_, Journal& journal_) : name(std::move(name_)), journal(journal_) {}

    template <class T, class... Args>
    T* Add(Args&&... args) {
        States.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T*>(States.back().get());
    }

    std::string name;
    Journal& journal;

protected:
    void OnEnter() override {
        journal.push_back(name + ".enter");
        StateMachine::OnEnter();
    }
    void OnExit() override {
        StateMachine::OnExit();
        journal.push_back(name + ".exit");
    }
};

// top: [inner: [a, b], idle]; inner's a -Hit-> b, top's inner -Rest-> idle.
class HsmTest : public ::testing::Test {
protected:
    HsmTest() {
        inner = top.Add<Machine>("inner", journal);
        idle = top.Add<Leaf>("idle", journal);
        a = inner->Add<Leaf>("a", journal);
        b = inner->Add<Leaf>("b", journal);
        a->AddTransition<Hit>(b);
        inner->AddTransition<Rest>(idle);
        idle->AddTransition<Hit>(inner);
    }

    void Start() {
        top.Initialize(nullptr);
        top.Enter();
        journal.clear();
    }

    engine::ScopedLogCapture log;
    Journal journal;
    Machine top{"top", journal};
    Machine* inner = nullptr;
    Leaf* idle = nullptr;
    Leaf* a = nullptr;
    Leaf* b = nullptr;
};

TEST_F(HsmTest, EnteringEntersDownTheCurrentChildren) {
    top.Initialize(nullptr);
    top.Enter();
    EXPECT_EQ(Joined(journal), "top.enter inner.enter a.enter");
    EXPECT_EQ(top.GetCurrentState(), inner);
}

// Events enter at the top; the deepest machine with a matching transition performs it alone.
TEST_F(HsmTest, TheDeepestMatchingLevelTransitsAndTheOthersStay) {
    Start();
    a->DoTransition<Hit>();
    EXPECT_EQ(Joined(journal), "a.exit b.enter");
    EXPECT_EQ(inner->GetCurrentState(), b);
    EXPECT_EQ(top.GetCurrentState(), inner);

    // No transition inside inner for Rest: the top machine leaves inner, which exits its child once.
    journal.clear();
    b->DoTransition<Rest>();
    EXPECT_EQ(Joined(journal), "b.exit inner.exit idle.enter");
    EXPECT_EQ(top.GetCurrentState(), idle);
}

// An event nobody handles changes nothing: no level exits.
TEST_F(HsmTest, AnUnhandledEventChangesNothing) {
    Start();
    a->DoTransition<Unknown>();
    a->DoTransition(std::nullopt);
    EXPECT_EQ(Joined(journal), "");
    EXPECT_EQ(top.GetCurrentState(), inner);
    EXPECT_EQ(inner->GetCurrentState(), a);
    EXPECT_TRUE(a->IsInThisState());
}

TEST_F(HsmTest, RepeatedTransitionsAreLoggedOnceAndTheFirstTargetWins) {
    a->AddTransition<Hit>(b);  // the same edge again
    a->AddTransition<Hit>(a);  // same event and state, later target
    Start();
    EXPECT_EQ(log->Count(), 1u);
    EXPECT_TRUE(log->Contains("Transition exists for event"));
    a->DoTransition<Hit>();
    EXPECT_EQ(inner->GetCurrentState(), b);
}

// Each stay gets a fresh token; leaving cancels the stay's token.
TEST_F(HsmTest, EachStayGetsAFreshCancellationToken) {
    Start();
    a->DoTransition<Hit>();
    ASSERT_EQ(a->tokens.size(), 1u);
    EXPECT_TRUE(a->tokens[0].IsCancellationRequested());
    inner->DoTransition<Rest>();
    idle->DoTransition<Hit>();  // back into inner, whose current child is still b
    EXPECT_EQ(Joined(journal), "a.exit b.enter b.exit inner.exit idle.enter idle.exit inner.enter b.enter");
    ASSERT_EQ(b->tokens.size(), 2u);
    EXPECT_TRUE(b->tokens[0].IsCancellationRequested());
    EXPECT_FALSE(b->tokens[1].IsCancellationRequested());
}

TEST_F(HsmTest, FailingWorkIsLoggedAndTheStateStays) {
    b->failWork = true;
    Start();
    a->DoTransition<Hit>();
    EXPECT_EQ(inner->GetCurrentState(), b);
    EXPECT_TRUE(b->IsInThisState());
    EXPECT_EQ(log->Count(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "work of b failed"));
}

TEST(HsmSetupTest, AMachineWithoutStatesRefusesSetup) {
    Journal journal;
    Machine empty("empty", journal);
    EXPECT_THROW_MESSAGE(empty.Initialize(nullptr), engine::NotImplementedException,
                         "This State Machine needs event comparer and states!");
}

}  // namespace
