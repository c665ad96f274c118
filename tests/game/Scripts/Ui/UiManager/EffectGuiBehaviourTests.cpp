/*
 * Drives a single window through its life with no manager involved: Constructed after Create,
 * Visible, Closing, Hidden and, when dropped, Destroyed. Calls such as Create and Hide change the
 * state or start a change, and a later Update pass completes it, so the tests alternate calls with
 * Update and read the state between them. Windows without effects finish on the next pass; windows
 * with ManualEffect instances wait until the test reports each effect as done. A StateLog attached
 * before Create captures the whole sequence for comparison at the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/Templates.h"
#include "tests/game/Scripts/Ui/UiManager/TestWindows.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using S = EffectGUIBehaviourState;
using Ui::UiManager::EffectBehaviourState;

class EffectGuiBehaviourTest : public UiWindowTest {
protected:
    // The parent is looked up in the scene by name, so this can run only after the fixture's SetUp
    // has made the canvases.
    std::shared_ptr<TestWindow> NewWindow() {
        return std::make_shared<TestWindow>(engine::Templates::Load("Tests/Window"), UiCanvasRect(),
                                            WindowType::Menu);
    }
};

TEST_F(EffectGuiBehaviourTest, WithoutEffectsItOpensAndClosesOnThePassAfterEachCall) {
    auto window = NewWindow();
    StateLog states(*window);
    window->Create();
    EXPECT_EQ(window->CurrentState(), S::Constructed);
    EXPECT_FALSE(window->IsTapable());
    window->Hide(false, false);  // ignored while opening, apart from dropItem
    EXPECT_EQ(window->CurrentState(), S::Constructed);
    Update();
    EXPECT_EQ(window->CurrentState(), S::Visible);
    EXPECT_EQ(window->updates, 1) << "OnUpdate runs in the pass that made it visible";
    // The Hide ignored during opening still stored its dropItem argument, which was false.
    EXPECT_FALSE(window->DropItem());
    window->Hide(false, false);
    EXPECT_EQ(window->CurrentState(), S::Closing) << "Closing is raised inside Hide";
    Update();
    EXPECT_EQ(window->CurrentState(), S::Hidden);
    EXPECT_FALSE(ActiveSelf(*window)) << "kept, not dropped";

    // Shown again: WindowActivated(true), Constructed, Visible on the next pass.
    window->Create();
    Update();
    EXPECT_EQ(window->CurrentState(), S::Visible);
    window->Hide(true, false);
    Update();
    EXPECT_EQ(window->CurrentState(), S::Destroyed);
    EXPECT_EQ(*states.states,
              (std::vector<S>{S::Constructed, S::Visible, S::Closing, S::Hidden, S::Constructed, S::Visible,
                              S::Closing, S::Hidden, S::Destroyed}));
    // The first Create raises no activation and neither does the close that ends in a drop; the
    // false comes from the first hide and the true from the second Create.
    EXPECT_EQ(*states.activations, (std::vector<bool>{false, true}));
    window->Hide(true, false);
    window->Drop();
    EXPECT_EQ(states.states->size(), 9u) << "calls after Drop are ignored";
}

TEST_F(EffectGuiBehaviourTest, DropWhileClosingSkipsHidden) {
    auto window = NewWindow();
    StateLog states(*window);
    window->Create();
    Update();
    window->Hide(true, false);
    // No Update runs between Hide and Drop, so the window is still Closing and goes straight to
    // Destroyed.
    window->Drop();
    EXPECT_EQ(*states.states, (std::vector<S>{S::Constructed, S::Visible, S::Closing, S::Destroyed}));
}

TEST_F(EffectGuiBehaviourTest, EffectsDecideWhenTheWindowIsOpenAndClosed) {
    auto window = NewWindow();
    auto first = std::make_shared<ManualEffect>();
    auto second = std::make_shared<ManualEffect>();
    window->AddEffectBehaviour(first);
    window->AddEffectBehaviour(second);
    EXPECT_EQ(window->GetBehaviour<ManualEffect>(), first);
    window->Create();
    EXPECT_EQ(first->shows + second->shows, 2);
    first->Report(EffectBehaviourState::Showed);
    Update();
    EXPECT_EQ(window->CurrentState(), S::Constructed) << "one effect has not finished";
    window->Hide(true, false);
    // The refused Hide must not reach the effects, otherwise they would be told to hide while one
    // is still showing.
    EXPECT_EQ(first->hides, 0) << "a window that is not visible cannot be closed";
    second->Report(EffectBehaviourState::Showed);
    Update();
    EXPECT_EQ(window->CurrentState(), S::Visible);
    window->Hide(true, false);
    window->Hide(true, false);
    // Both calls reach the effects, yet one Hidden report from each is enough to finish the close
    // below.
    EXPECT_EQ(first->hides, 2) << "effects are hidden again while closing";
    first->Report(EffectBehaviourState::Hidden);
    second->Report(EffectBehaviourState::Hidden);
    Update();
    EXPECT_EQ(window->CurrentState(), S::Destroyed);
    EXPECT_TRUE(first->dropped()) << "the window drops its effects";
    EXPECT_FALSE(window->HasEffectBehaviour<ManualEffect>());
}

}  // namespace
}  // namespace UiTests
