/*
 * Drives sprite colours, line colours and a camera's orthographic size with tweens and reads the
 * result back from the component. The tests create their objects through the shared fixture, start
 * tweens and step whole frames of 0.02 s, so a duration turns directly into a frame count: 0.3 s
 * is 15 frames. The frame counts are chosen around those boundaries, and changing a duration means
 * recounting them. Callbacks capture test locals by reference, so a tween must have ended before
 * those locals leave scope.
 */
#include "engine/async_render/RenderTweens.h"

#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class RenderTweenTests : public AsyncFixture {
protected:
    // The default colour has four different channel values, so a fade that wrote to the wrong
    // channel would show up in the comparison.
    static SpriteRenderer* Sprite(const Color& color = Color(0.2f, 0.4f, 0.6f, 1.0f)) {
        auto* renderer = Create("Sprite")->AddComponent<SpriteRenderer>();
        renderer->SetColor(color);
        return renderer;
    }
};

// Fades land on the exact end value whatever the ease (overshooting ones included) and leave rgb be.
TEST_F(RenderTweenTests, FadeEndsOnItsExactAlphaAndKeepsRgb) {
    for (const Ease ease : {Ease::OutQuad, Ease::Linear, Ease::OutBack, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        SpriteRenderer* renderer = Sprite();
        bool completed = false;
        RenderTweens::Fade(renderer, 0.0f, 0.3f)->SetEase(ease)->OnComplete([&] { completed = true; });
        // 14 frames are 0.28 s of the 0.3 s fade, so the completion must still be pending; frame
        // 15 reaches the end and has to set the final alpha and run the callback together.
        RunFrames(14);
        EXPECT_FALSE(completed);
        RunFrame();
        EXPECT_TRUE(completed);
        EXPECT_EQ(renderer->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    }
}

TEST_F(RenderTweenTests, ColorTweensEveryChannelWithADelay) {
    SpriteRenderer* renderer = Sprite(Color(0.0f, 0.0f, 0.0f, 1.0f));
    RenderTweens::Color(renderer, Color(1.0f, 1.0f, 1.0f, 0.0f), 0.2f)->SetDelay(0.1f)->SetEase(Ease::Linear);
    // Five frames use up exactly the 0.1 s delay, and the start colour must still be untouched.
    // The next five cover half of the 0.2 s tween, the last five the rest.
    RunFrames(5);
    EXPECT_EQ(renderer->GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    RunFrames(5);  // half way
    const Color half = renderer->GetColor();
    EXPECT_NEAR(half.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.a, 0.5f, 1e-4f);
    RunFrames(5);
    EXPECT_EQ(renderer->GetColor(), Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// A fade dies with the renderer's object (its completion runs only when asked) and with the renderer
// alone; killing by the renderer stops it where it is.
TEST_F(RenderTweenTests, FadeStopsWithItsRendererOrWhenKilledByIt) {
    for (const bool completeOnDestroy : {false, true}) {
        SCOPED_TRACE(completeOnDestroy);
        SpriteRenderer* renderer = Sprite();
        bool completed = false;
        TweenPtr tween = RenderTweens::Fade(renderer, 0.0f, 1.0f)
                             ->SetCompleteOnTargetDestroyed(completeOnDestroy)
                             ->OnComplete([&] { completed = true; });
        // Three frames are 0.06 s of a 1 s fade, so it cannot have ended by itself; a completion
        // seen below can come only from the destruction.
        RunFrames(3);
        Object::Destroy(&renderer->GetGameObject());
        RunFrames(2);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(completed, completeOnDestroy);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }

    SpriteRenderer* alone = Sprite();
    TweenPtr fade = RenderTweens::Fade(alone, 0.0f, 1.0f);
    RunFrames(2);
    Object::Destroy(alone);
    RunFrames(2);
    EXPECT_FALSE(fade->IsActive());

    SpriteRenderer* killed = Sprite();
    RenderTweens::Fade(killed, 0.0f, 1.0f);
    RunFrames(5);
    EXPECT_TRUE(Tweens::IsTweeningTarget(killed));
    const float alpha = killed->GetColor().a;
    // The return value is the number of tweens stopped, here the single fade on this renderer. The
    // alpha read just before must then survive five more frames unchanged.
    EXPECT_EQ(Tweens::KillTarget(killed), 1);
    RunFrames(5);
    EXPECT_FLOAT_EQ(killed->GetColor().a, alpha);
}

// A completion may destroy the renderer's object at once; other tweens on it then stop quietly.
TEST_F(RenderTweenTests, CompletionMayDestroyTheRenderer) {
    SpriteRenderer* renderer = Sprite();
    RenderTweens::Fade(renderer, 0.0f, 0.04f)->OnComplete([&] {
        Object::DestroyImmediate(&renderer->GetGameObject());
    });
    // This tween would need 50 frames, while the fade ends after two and destroys their shared
    // target. An active count of zero after five frames therefore shows that the loss of the
    // target stopped it.
    RenderTweens::Color(renderer, Color::Red(), 1.0f);
    RunFrames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(RenderTweenTests, LineEndsGoFromTheirStartColoursToTheirEndColours) {
    auto* line = Create("Line")->AddComponent<LineRenderer>();
    const LineColors from{Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 0.0f, 1.0f)};
    const LineColors to{Color(0.0f, 0.0f, 1.0f, 0.0f), Color(1.0f, 0.0f, 0.0f, 0.0f)};
    RenderTweens::Colors(line, from, to, 0.2f)->SetEase(Ease::Linear);
    // One frame is a tenth of the 0.2 s tween: start red goes from 1 to 0 and end green from 1 to
    // 0, so both stand at 0.9.
    RunFrame();
    EXPECT_NEAR(line->StartColor().r, 0.9f, 1e-4f);
    EXPECT_NEAR(line->EndColor().g, 0.9f, 1e-4f);
    RunFrames(9);
    EXPECT_EQ(line->StartColor(), to.start);
    EXPECT_EQ(line->EndColor(), to.end);
}

TEST_F(RenderTweenTests, CameraOrthographicSizeAndNoneRefused) {
    auto* camera = Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    RenderTweens::OrthographicSize(camera, 4.0f, 0.1f)->SetUpdate(true);
    Time::SetTimeScale(0.0f);  // a camera zoom in unscaled time goes on while the game is paused
    RunFrames(5);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.0f);
    EXPECT_THROW(RenderTweens::Fade(nullptr, 0.0f, 1.0f), ArgumentNullException);
    EXPECT_THROW(RenderTweens::Colors(nullptr, {}, {}, 1.0f), ArgumentNullException);
}

}  // namespace
}  // namespace engine::testing
