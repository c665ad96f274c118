/*
 * Checks that GameState::Forget runs registered entries stage by stage, in registration order
 * within a stage, and that it empties the event bus and the framework's loops. The entries at
 * namespace scope register themselves during static initialisation and write to a shared journal.
 * The first test clears that journal, calls Forget and compares what was written.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace GameStateTests {
namespace {

using Basement::GameState;

// The function-local static is built on first use, so an entry can write to it whatever the order
// of static initialisation.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Registered out of stage order; one of them registers another entry the first time it runs.
const GameState::Entry loops(GameState::Stage::Loops, [] { Journal().push_back("loops"); });
const GameState::Entry bus(GameState::Stage::Bus, [] { Journal().push_back("bus"); });
const GameState::Entry servicesFirst(GameState::Stage::Services, [] {
    Journal().push_back("services 1");
    // Being static, this entry is registered only on the first run of the enclosing action; later
    // passes find it already made.
    static const GameState::Entry late(GameState::Stage::Services, [] { Journal().push_back("late"); });
});
const GameState::Entry application(GameState::Stage::Application, [] { Journal().push_back("application"); });
const GameState::Entry servicesSecond(GameState::Stage::Services, [] { Journal().push_back("services 2"); });
const GameState::Entry timers(GameState::Stage::Timers, [] { Journal().push_back("timers"); });

std::vector<std::string> Ours(const std::vector<std::string>& all) {
    std::vector<std::string> ours;
    for (const auto& line : all) {
        // The rfind call with position 0 is a prefix test, matching both "services 1" and
        // "services 2".
        if (line == "application" || line == "timers" || line == "bus" || line == "loops" ||
            line.rfind("services", 0) == 0 || line == "late") {
            ours.push_back(line);
        }
    }
    return ours;
}

TEST(GameStateTest, ForgetRunsTheStagesInOrderAndEntriesMadeWhileItRunsInTheSamePass) {
    // The test listener forgot the game before this test began, so the late entry exists already;
    // the order inside the services stage is still the order of registration.
    Journal().clear();
    // An unchanged count shows that Forget keeps its entries registered and that the late one is
    // not added a second time.
    const int before = GameState::Count();
    GameState::Forget();
    EXPECT_EQ(GameState::Count(), before);
    EXPECT_EQ(Ours(Journal()), (std::vector<std::string>{"application", "services 1", "services 2", "late",
                                                         "timers", "bus", "loops"}));
}

TEST(GameStateTest, ForgetDropsTheBusHandlersAndTheLoopsOfTheFramework) {
    using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Basement::ZuvekFramework::AppEngine::Loops;
    Loops::Init();
    int calls = 0;
    Basement::GEvent::Attach("GameStateTests.Category", [&calls](const std::any&) { ++calls; });
    ASSERT_EQ(Basement::GEvent::HandlersCount("GameStateTests.Category"), 1);
    // Together with the handler count above, this proves there is something to forget; otherwise
    // the zeros checked after Forget would mean nothing.
    ASSERT_NE(Loops::UPDATE, 0);

    GameState::Forget();

    EXPECT_EQ(Basement::GEvent::HandlersCount("GameStateTests.Category"), 0);
    EXPECT_EQ(Loops::UPDATE, 0);
    Basement::GEvent::Call("GameStateTests.Category");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace GameStateTests
