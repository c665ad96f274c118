// Linked into every test executable that links the game (cmake/Tobble.cmake, tobble_test): the whole
// game is forgotten before each test starts and after it ended, so no test finds what an earlier one
// left in the game's process-wide state, whatever its fixture resets. A fixture still forgets the game
// in its own TearDown when its objects must go while its engine lives.
#include <gtest/gtest.h>

#include "game/Scripts/Basement/State/GameState.h"

namespace {

class ForgetGameListener final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { Basement::GameState::Forget(); }
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { Basement::GameState::Forget(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetGameListener());
    return true;
}();

}  // namespace
