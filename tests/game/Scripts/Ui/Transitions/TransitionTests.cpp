/*
 * Samples the alpha and scale of the white flash, the bear mask and the popup effect while frames
 * are stepped by hand, and compares them with values worked out from linear ramps. Transition
 * tests build a screen, call Create and then Transit, and move along the time line with At. Popup
 * tests get the window through PopupMap, where Create already starts the show, and count frames
 * with Step.
 */
#include <gtest/gtest.h>

#include "engine/scene/Templates.h"
#include "game/Scripts/Ui/Transitions/BearTransitionScreen.h"
#include "game/Scripts/Ui/Transitions/PopupEffectBehaviour.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "tests/game/Scripts/Ui/UiManager/TestWindows.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using S = EffectGUIBehaviourState;
using Ui::Transitions::BearTransitionScreen;
using Ui::Transitions::WhiteBackTransitionScreen;

class TransitionTest : public UiWindowTest {
protected:
    // Returned before Create, so that a test can still call Setup with other times.
    std::shared_ptr<WhiteBackTransitionScreen> White() {
        auto white = std::make_shared<WhiteBackTransitionScreen>(
            engine::Templates::Load("Ui/Transitions/WhiteTransition"), UiCanvasRect());
        return white;
    }
    static float Alpha(const WhiteBackTransitionScreen& white) {
        return white.GetElementComponent<engine::Image>("_BackImage")->Alpha();
    }
    // Runs frames up to the time since the start.
    void At(double seconds) {
        // Half a frame of slack keeps rounding in the sum from adding an extra frame. It only
        // moves forward, so sample times must rise, and a time already passed runs no frames.
        while (elapsed + Delta / 2 < seconds) {
            Step();
            elapsed += Delta;
        }
    }
    // Counts only the frames run by At; a direct Step leaves it unchanged. Set it to zero when a
    // new transition starts in the same test.
    double elapsed = 0.0;
};

TEST_F(TransitionTest, TheWhiteFlashWithItsDefaultsAndWithAnInstantSetup) {
    struct Row {
        float fadeIn, fadeOut, delay;
        std::vector<std::pair<double, float>> alphas;  // time, alpha
    };
    // First row: full at 0.3 s, held for 0.7 s until 1.0 s, then faded over 1.3 s, so half is left
    // at 1.0 + 0.65 = 1.65 s and nothing at 2.3 s. Without a fade-in, the same points fall at 0.7
    // + 0.65 = 1.35 s and 2.0 s.
    const Row rows[] = {
        {0.3f, 1.3f, 0.7f, {{0.15, 0.5f}, {0.3, 1.0f}, {1.0, 1.0f}, {1.65, 0.5f}, {2.3, 0.0f}}},
        {0.0f, 1.3f, 0.7f, {{0.05, 1.0f}, {0.7, 1.0f}, {1.35, 0.5f}, {2.0, 0.0f}}},
    };
    for (const Row& row : rows) {
        auto white = White();
        // The first row skips Setup, so its samples check the built-in defaults. The exact float
        // comparison works because both sides come from the same literal.
        if (row.fadeIn != 0.3f) {
            white->Setup(row.fadeIn, row.fadeOut, row.delay);
        }
        EXPECT_FLOAT_EQ(white->FadeOutTime(), row.fadeOut) << "Setup takes fade-in, fade-out, hold";
        white->Create();
        white->Transit();
        elapsed = 0.0;
        for (const auto& [time, alpha] : row.alphas) {
            At(time);
            EXPECT_NEAR(Alpha(*white), alpha, 0.1f) << "fade-in " << row.fadeIn << " at " << time << " s";
        }
        // A few frames past the last sample, so the end of the fade is surely handled.
        Step(3);
        EXPECT_FALSE(ActiveSelf(*white)) << "deactivated once clear";
        EXPECT_EQ(white->CurrentState(), S::Visible) << "kept until its manager drops it";
        white->Drop();
    }
}

TEST_F(TransitionTest, TheMaskClosesToATenthAndOpensAgainLinearly) {
    auto bear = std::make_shared<BearTransitionScreen>(
        engine::Templates::Load("Ui/Transitions/BearTransition"), UiCanvasRect());
    bear->Create();
    bear->Transit();
    const engine::Transform& mask = bear->GetElement("_MaskImage")->GetTransform();
    // The scale falls from 2.5 to 0.1 in 0.3 s and climbs back in another 0.3 s. Halfway down, at
    // 0.15 s, it is 2.5 - 2.4 * 0.5 = 1.3.
    for (const auto& [time, scale] :
         std::vector<std::pair<double, float>>{{0.15, 1.3f}, {0.3, 0.1f}, {0.45, 1.3f}, {0.6, 2.5f}}) {
        At(time);
        EXPECT_NEAR(mask.LocalScale().x, scale, 0.1f) << "at " << time << " s";
        EXPECT_FLOAT_EQ(mask.LocalScale().x, mask.LocalScale().y);
    }
    // Transit again restarts from the beginning.
    bear->Transit();
    Step();
    EXPECT_TRUE(ActiveSelf(*bear));
    // One frame into the restarted closing: the full 2.4 drop, times the share of 0.3 s that a
    // frame takes.
    EXPECT_NEAR(mask.LocalScale().x, 2.5f - 2.4f * static_cast<float>(Delta / 0.3), 0.1f);
}

class PopupEffectTest : public UiWindowTest {
protected:
    void SetUp() override {
        UiWindowTest::SetUp();
        Ui::UiManager::PopupMap::Register(WindowType::SettingsPopup, Ui::UiManager::BuilderOf<TestWindow>());
        // Has the "_Root" with a CanvasGroup that the effect animates, but no "_Background".
        engine::Templates::Register("Tests/PopupWithoutBackground", [](engine::GameObject& root) {
            Stretch(root);
            engine::GameObject* popupRoot = engine::GameObject::Create("_Root", &root.GetTransform());
            Stretch(*popupRoot);
            popupRoot->AddComponent<engine::CanvasGroup>();
        });
    }
    // Each call fills a new container with one entry, so a test picks the template behind the same
    // window type.
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> Popup(const char* templatePath) {
        auto container = std::make_shared<Ui::UiManager::UiPopupsContainer>();
        container->popupsContainer.Set(WindowType::SettingsPopup,
                                       engine::AssetRef<engine::GameObject>(templatePath));
        return Ui::UiManager::PopupMap::GetPopup(WindowType::SettingsPopup, container.get());
    }
    static float RootAlpha(const Ui::UiManager::EffectGuiBehaviour& popup) {
        return popup.GetElementComponent<engine::CanvasGroup>("_Root")->Alpha();
    }
    static float RootScale(const Ui::UiManager::EffectGuiBehaviour& popup) {
        return popup.GetElement("_Root")->GetTransform().LocalScale().x;
    }
};

TEST_F(PopupEffectTest, ShowAndHideScaleAndFadeTheRootAndTheBackground) {
    auto popup = Popup("Tests/Popup");
    popup->Create();
    EXPECT_FLOAT_EQ(RootScale(*popup), 1.1f);
    EXPECT_FLOAT_EQ(RootAlpha(*popup), 0.0f);
    // Two frames are about half of the show: the scale is midway between 1.1 and 1.0, and the
    // alpha midway between 0 and 1.
    Step(2);
    EXPECT_NEAR(RootScale(*popup), 1.05f, 0.01f);
    EXPECT_NEAR(RootAlpha(*popup), 0.5f, 0.05f);
    EXPECT_NEAR(popup->GetElementComponent<engine::Image>("_Background")->Alpha(), 0.5f, 0.05f);
    // The state stays Constructed while the show runs and turns Visible only at its end.
    EXPECT_EQ(popup->CurrentState(), S::Constructed);
    Step(3);
    EXPECT_EQ(popup->CurrentState(), S::Visible) << "about 0.2 s after creation";
    EXPECT_FLOAT_EQ(RootScale(*popup), 1.0f);
    popup->Hide(true, false);
    Step(2);
    EXPECT_NEAR(RootScale(*popup), 1.05f, 0.01f);
    EXPECT_NEAR(RootAlpha(*popup), 0.5f, 0.05f);
    Step(3);
    EXPECT_EQ(popup->CurrentState(), S::Destroyed) << "dropped about 0.2 s after Hide";
}

TEST_F(PopupEffectTest, AHideDuringTheShowEndsHiddenAndNoBackgroundIsNeeded) {
    auto popup = Popup("Tests/PopupWithoutBackground");
    StateLog states(*popup);
    popup->Create();
    Step();
    popup->Hide(true, false);  // ignored: still opening
    Step(4);
    // The early hide is dropped, not queued: the popup finishes opening and stays.
    EXPECT_EQ(popup->CurrentState(), S::Visible);
    auto effect = popup->GetBehaviour<Ui::Transitions::PopupEffectBehaviour>();
    ASSERT_NE(effect, nullptr);
    // Called on the effect itself, because the popup ignores a Hide while it opens and would never
    // let the two overlap.
    effect->Show();
    Step();
    effect->Hide();  // alongside the show still running
    Step(5);
    // The hide has the last word: the show running beside it must not bring the alpha back up.
    EXPECT_EQ(effect->State(), Ui::UiManager::EffectBehaviourState::Hidden);
    EXPECT_FLOAT_EQ(RootAlpha(*popup), 0.0f);
}

}  // namespace
}  // namespace UiTests
