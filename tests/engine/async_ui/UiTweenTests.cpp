/*
 * Runs tweens on UI elements: the colours of images and texts, a canvas group's alpha, an image's
 * fill and a rect's anchored position. As with other frame-stepped tests, 0.02 s frames make 0.1 s
 * five frames. The last test also switches the time scale between 0 and 1 to separate tweens that
 * follow scaled time from those that do not.
 */
#include "engine/async_ui/UiTweens.h"

#include "engine/base/Exceptions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class UiTweenTests : public AsyncFixture {};

// Images and texts fade through their common graphic colour, land on the exact alpha and keep rgb;
// a fade dies with its element's object.
TEST_F(UiTweenTests, GraphicFadesEndOnTheirAlphaAndDieWithTheirObject) {
    auto* image = Create("Image")->AddComponent<Image>();
    auto* text = Create("Text")->AddComponent<Text>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.0f));
    text->SetColor(Color(0.4f, 0.5f, 0.6f, 1.0f));
    UiTweens::Fade(image, 1.0f, 0.2f)->SetEase(Ease::OutBack);
    UiTweens::Fade(text, 0.25f, 0.2f);
    RunFrames(10);
    EXPECT_EQ(image->GetColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(text->GetColor(), Color(0.4f, 0.5f, 0.6f, 0.25f));

    // The text now starts from the alpha of 0.25 left by the first fade. Two frames cover 0.04 s
    // of the second, so destroying the object interrupts it well before its end.
    bool completed = false;
    TweenPtr fade = UiTweens::Fade(text, 0.0f, 1.0f)->OnComplete([&] { completed = true; });
    RunFrames(2);
    Object::Destroy(&text->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(UiTweenTests, ColorGroupAlphaAndFillReachTheirEnds) {
    GameObject* root = Create("Root");
    auto* group = root->AddComponent<CanvasGroup>();
    auto* image = Create("Bar", &root->GetTransform())->AddComponent<Image>();
    image->SetFillAmount(1.0f);
    group->SetAlpha(0.0f);
    UiTweens::Fade(group, 1.0f, 0.3f)->SetEase(Ease::Linear);
    UiTweens::Color(image, Color::Red(), 0.3f);
    // This tween and the colour tween share the image and must not cancel each other. The elastic
    // ease swings past its target on the way, yet the fill has to finish on exactly 0.
    UiTweens::FillAmount(image, 0.0f, 0.3f)->SetEase(Ease::OutElastic);
    // Five of 15 frames with a linear ease put the alpha at one third.
    RunFrames(5);
    EXPECT_NEAR(group->Alpha(), 1.0f / 3.0f, 1e-4f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(image->GetColor(), Color::Red());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(UiTweenTests, AnchoredMovesKeepTheOtherAxisAndNoneIsRefused) {
    auto* rect = Create("Panel")->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({10.0f, -20.0f});
    UiTweens::AnchoredMoveX(rect, 110.0f, 0.1f)->SetUpdate(true);
    Time::SetTimeScale(0.0f);  // unscaled, as popups run while the game is paused
    RunFrames(5);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(110.0f, -20.0f));
    UiTweens::AnchoredMove(rect, {0.0f, 0.0f}, 0.1f);
    RunFrames(10);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(110.0f, -20.0f));  // scaled time is stopped
    // Five frames are the full 0.1 s, so the move can arrive only if it starts from the beginning
    // once time runs again.
    Time::SetTimeScale(1.0f);
    RunFrames(5);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0.0f, 0.0f));
    // The cast selects the CanvasGroup overload of Fade, which a bare nullptr would not identify.
    EXPECT_THROW(UiTweens::Fade(static_cast<CanvasGroup*>(nullptr), 0.0f, 1.0f), ArgumentNullException);
    EXPECT_THROW(UiTweens::AnchoredMoveY(nullptr, 0.0f, 1.0f), ArgumentNullException);
}

}  // namespace
}  // namespace engine::testing
