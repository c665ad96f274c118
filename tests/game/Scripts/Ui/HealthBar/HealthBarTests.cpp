#include "tests/game/Scripts/Ui/HudFixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/HealthBar/HealthBarWidget.h"

namespace HudTests {
namespace {

using Ui::HealthBar::ColoredProgressBar;
using Ui::HealthBar::HealthBarWidget;
using Ui::HealthBar::KOResultIcon;
using KoType = D::KoDescriptions::TobbleKoType;

class HealthBarTest : public HudFixture {
protected:
    // Opens the HUD on the first call and reuses it later. It returns a reference, so a template
    // without the widget ends the test with an exception instead of a null access.
    HealthBarWidget& Widget() {
        if (!hud) {
            OpenHud();
        }
        engine::GameObject* object = hud->sceneObject();
        HealthBarWidget* widget =
            object != nullptr ? object->GetComponentInChildren<HealthBarWidget>(true) : nullptr;
        if (widget == nullptr) {
            throw std::logic_error("the HUD has no health bar");
        }
        return *widget;
    }
    ColoredProgressBar& Bar() {
        Ui::HealthBar::HealthBar* bar = Widget().healthBar.Get();
        ColoredProgressBar* progress = bar != nullptr ? bar->progressBar.Get() : nullptr;
        if (progress == nullptr) {
            throw std::logic_error("the health bar has no progress bar");
        }
        return *progress;
    }
    // Sets the character directly and raises no spawn event, so a HUD that is already open isn't
    // told through OnCharacterSpawned().
    void SpawnCharacter() {
        characters->tobble = &Spawn();
        RunFrame();
    }
    // The health must be set before Hit(), because the bar reads it when the damage event arrives.
    // With the calls swapped, the bar would show the previous health.
    void SetHealth(float health) {
        characters->tobble->DamageController()->SetHealth(health);
        characters->Hit();
    }
};

TEST(HealthBarShake, DelayAtAndAroundBothThresholds) {
    KOResultIcon::ShakeData data;  // slow 0.5 -> 1.0 s, fast 0.8 -> 0.3 s
    struct Case {
        float value;
        float delay;
    };
    // Both thresholds are inclusive: 0.5 already gives the slow delay of 1.0 s and 0.8 the fast
    // one of 0.3 s, while 0.79 is still slow. Below 0.5 the answer is -1, which is no delay at
    // all.
    for (const Case& c : {Case{0.0f, -1.0f}, Case{0.49f, -1.0f}, Case{0.5f, 1.0f}, Case{0.79f, 1.0f},
                          Case{0.8f, 0.3f}, Case{1.0f, 0.3f}}) {
        EXPECT_FLOAT_EQ(KOResultIcon::DelayFor(data, c.value), c.delay) << c.value;
    }
}

TEST(HealthBarConfigColors, AMissingGradeLogsAndFallsBackToKo) {
    D::HealthBarConfig config;
    D::HealthBar::KoColorData ko;
    ko.ShineColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    config.koColorDatas.Add(KoType::Ko, ko);
    engine::ScopedLogCapture capture;
    // Only Ko has an entry, so the blue of 0.3 can come from nowhere else.
    EXPECT_FLOAT_EQ(config.GetKoColorData(KoType::UltimateKo).ShineColor.b, 0.3f);
    EXPECT_TRUE(capture->Contains("UltimateKo has not health bar color data."));
}

TEST_F(HealthBarTest, FillFollowsTheLostHealthAndTheMarkerRidesOnItsEdge) {
    SpawnCharacter();
    ColoredProgressBar* bar = &Bar();
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f) << "a fresh character leaves the template look";
    SetHealth(70.0f);
    // Progress is the share of health lost: 70 of 100 left gives 1 - 0.7 = 0.3. It changes at
    // once, while the image's fill amount needs the next 0.25 s to catch up.
    EXPECT_FLOAT_EQ(bar->Progress(), 0.3f);
    Run(0.25);
    EXPECT_NEAR(bar->progressImage->FillAmount(), 0.3f, 1e-4f);
    const auto* fillRect = bar->progressImage->GetComponent<engine::RectTransform>();
    const engine::RectTransform* marker = bar->endMarkerTransform.Get();
    ASSERT_NE(fillRect, nullptr);
    ASSERT_NE(marker, nullptr);
    // The marker sits at the fill's own x plus 0.3 of its width, so it follows the edge of the
    // filled part.
    EXPECT_NEAR(marker->AnchoredPosition().x, fillRect->AnchoredPosition().x + fillRect->SizeDelta().x * 0.3f,
                0.01f);
    Run(1.0);
    // The shine's alpha grows with the progress: 0.8 * 0.3 = 0.24.
    EXPECT_NEAR(bar->shineImages[0]->GetColor().a, 0.8f * 0.3f, 1e-3f);
    SetHealth(70.0f);  // unchanged: nothing restarts
    EXPECT_FLOAT_EQ(bar->Progress(), 0.3f);
}

TEST_F(HealthBarTest, NoCharacterOrNoHitPointsLeaveTheBarAlone) {
    Widget().UpdateProgress();
    EXPECT_FLOAT_EQ(Bar().Progress(), 0.0f);
    SpawnCharacter();
    // Goes to the controller directly and so raises no Hit(); the bar is next updated by the
    // SetHealth(25.0f) below.
    characters->tobble->DamageController()->SetHealth(0.0f);
    auto* damage = characters->tobble->DamageController();
    ASSERT_GT(damage->MaxHealth(), 0.0f);
    SetHealth(25.0f);
    EXPECT_FALSE(std::isnan(Bar().Progress()));
    // 25 of 100 left gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Bar().Progress(), 0.75f);
}

TEST_F(HealthBarTest, GradientsMorphKeyByKeyOrSwitchWhenTheKeyCountsDiffer) {
    ColoredProgressBar* bar = &Bar();
    D::HealthBar::KoColorData two;
    two.FillGradient.SetColorKeys({{engine::Color::White(), 0.0f}, {engine::Color::Blue(), 1.0f}});
    two.ShadowGradient = two.FillGradient;
    bar->SetColorSmooth(two);  // the template's two keys: tweened over the 1 s colour change
    Run(0.5);
    {
        const auto& keys = bar->progressFillGradient->GetGradient().ColorKeys();
        ASSERT_EQ(keys.size(), 2u);
        // After 0.5 s of the 1 s change, the last key's blue must have left its start without
        // having reached 1. The bounds are wide because only the fact of tweening matters here.
        EXPECT_GT(keys[1].color.b, 0.3f);
        EXPECT_LT(keys[1].color.b, 0.99f) << "half way";
    }
    EXPECT_FALSE(log->Contains(ColoredProgressBar::GradientKeyCountError));
    D::HealthBar::KoColorData three;
    // Three keys can't be paired with the two now in use, so this change is reported and made in
    // one step.
    three.FillGradient.SetColorKeys(
        {{engine::Color::Red(), 0.0f}, {engine::Color::Green(), 0.5f}, {engine::Color::Blue(), 1.0f}});
    three.ShadowGradient = three.FillGradient;
    bar->SetColorSmooth(three);
    EXPECT_TRUE(log->Contains(ColoredProgressBar::GradientKeyCountError));
    RunFrame();
    // The expected value is a copy of the current gradient with only its colour keys replaced.
    // Whatever else the gradient holds therefore compares equal, and the check depends on the
    // colour keys alone.
    EXPECT_EQ(bar->progressFillGradient->GetGradient(), [&] {
        engine::Gradient expected = bar->progressFillGradient->GetGradient();
        expected.SetColorKeys(three.FillGradient.ColorKeys());
        return expected;
    }()) << "switched at the first update";
}

TEST_F(HealthBarTest, SlidesAwayOnTheKnockOutAndBackOnTheSpawn) {
    SpawnCharacter();
    HealthBarWidget& widget = Widget();
    RunFrame();
    engine::RectTransform* rect = widget.containerRectTransform.Get();
    ASSERT_NE(rect, nullptr);
    engine::Transform& box = rect->GetTransform();
    // A copy, taken before the slide, so that both end positions can be measured from it.
    const engine::Vector2 start = rect->AnchoredPosition();
    SetHealth(10.0f);
    characters->KnockOut();
    Run(0.4);
    EXPECT_NEAR(box.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().y, start.y + 300.0f, 0.01f);
    // The health is restored before the spawn event, since the bar reads it on that event: 1 -
    // 100/100 gives the progress of 0 checked below.
    characters->tobble->DamageController()->SetHealth(100.0f);
    characters->Respawn();
    Run(0.4);
    EXPECT_NEAR(box.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().y, start.y, 0.01f);
    EXPECT_FLOAT_EQ(Bar().Progress(), 0.0f) << "the new character's health resets the bar";
}

TEST_F(HealthBarTest, TheResultIconShowsTheResultsSpriteOrFallsBackToTheFirstOne) {
    KOResultIcon& icon = Widget().healthBar->resultIcon;
    engine::Image* image = icon.resultImage.Get();
    ASSERT_NE(image, nullptr) << "the template wires the icon's image";
    using Result = KOResultIcon::KoResult;
    ASSERT_TRUE(icon.resultIcons.Dictionary().ContainsKey(Result::Ko));
    const auto ko = icon.resultIcons[Result::Ko];
    ASSERT_NE(ko, nullptr);
    // Same texture and rectangle as the Ko sprite but a separate object, so comparing the pointers
    // shows which entry was used.
    auto ultimate = engine::Sprite::Create(ko->GetTexture(), ko->GetRect());
    icon.resultIcons.Add(Result::UltimateKo, ultimate);

    icon.SetResult(Result::UltimateKo);
    EXPECT_EQ(image->GetSprite(), ultimate);
    EXPECT_FALSE(log->Contains("has not sprite."));
    // ExtremeKo has no entry. Ko was in the dictionary before UltimateKo was added, so it is the
    // first sprite and replaces the one set just above.
    icon.SetResult(Result::ExtremeKo);
    EXPECT_EQ(image->GetSprite(), ko) << "the first sprite stands in";
    EXPECT_TRUE(log->Contains("ExtremeKo has not sprite."));
}

}  // namespace
}  // namespace HudTests
