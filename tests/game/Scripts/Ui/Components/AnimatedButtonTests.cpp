/*
 * Presses, releases and leaves a button through pointer events, lets the fixture's clock run and
 * checks the scale and brightness it settles on. NewButton() builds each button from scratch, with
 * or without the shader property that carries the brightness, so both material cases share the
 * same steps. The tests read the state once right after an event, for the pressed flag, and again
 * after a wait, for the animated values.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/Scripts/Ui/Components/AnimatedButton.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using Ui::Components::AnimatedButton;

class AnimatedButtonTest : public UiWindowTest {
protected:
    AnimatedButton* NewButton(bool withProperty) {
        engine::GameObject* object = Create("Button", &UiCanvasRect()->GetTransform());
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
        engine::Image* image = object->AddComponent<engine::Image>();
        if (withProperty) {
            // The shader declares just this one property, which is what the brightness animation
            // looks for.
            auto shader = engine::Shader::Register("Tests/AnimatedButton",
                                                   {{"_AlphaMultiplier", engine::ShaderPropertyType::Float}});
            image->SetMaterial(std::make_shared<engine::Material>(shader));
        } else {
            // This material's shader has no _AlphaMultiplier, which leads to the warning the last
            // test expects.
            image->SetMaterial(engine::Material::Create());
        }
        auto* button = object->AddComponent<AnimatedButton>();
        button->SetTargetGraphic(image);
        return button;
    }
    static float Scale(const AnimatedButton& button) { return button.GetTransform().LocalScale().x; }

    engine::PointerEventData pointer;
};

TEST_F(AnimatedButtonTest, PressAndReleaseAnimateScaleAndBrightness) {
    AnimatedButton* button = NewButton(true);
    button->OnPointerDown(pointer);
    EXPECT_TRUE(button->IsButtonPressed());
    // 0.15 s is enough for the press animation to end: both values are within 0.01 of their
    // targets.
    Wait(0.15);
    EXPECT_NEAR(button->AdditiveValue(), 1.2f, 0.01f);
    EXPECT_NEAR(Scale(*button), 0.8f, 0.01f);
    EXPECT_NE(button->ImageMaterial(), nullptr);
    button->OnPointerUp(pointer);
    Wait(0.15);
    // The brightness comes to rest at 1.02 after a release, not at 1, while the scale returns to
    // exactly its starting size.
    EXPECT_NEAR(button->AdditiveValue(), 1.02f, 0.01f);
    EXPECT_NEAR(Scale(*button), 1.0f, 0.01f);
}

TEST_F(AnimatedButtonTest, LeavingWhilePressedReleasesOnceAndADisabledButtonPlaysNothing) {
    AnimatedButton* button = NewButton(true);
    button->OnPointerDown(pointer);
    Step();
    button->OnPointerExit(pointer);
    EXPECT_FALSE(button->IsButtonPressed());
    Wait(0.15);
    EXPECT_NEAR(Scale(*button), 1.0f, 0.01f);
    // The exit has already released the button, so this late release must change nothing.
    button->OnPointerUp(pointer);
    EXPECT_FALSE(button->IsButtonPressed());

    button->SetInteractable(false);
    button->OnPointerDown(pointer);
    Wait(0.15);
    EXPECT_FALSE(button->IsButtonPressed());
    EXPECT_NEAR(Scale(*button), 1.0f, 0.01f);
}

TEST_F(AnimatedButtonTest, AShaderWithoutThePropertyIsReportedAndLeftAlone) {
    AnimatedButton* button = NewButton(false);
    button->OnPointerDown(pointer);
    Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Шейдер материала "));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, " не имеет проперти _AlphaMultiplier"));
    // The brightness value stays at its initial 0 because there is no property to write it to.
    EXPECT_FLOAT_EQ(button->AdditiveValue(), 0.0f);
    Wait(0.15);
    EXPECT_NEAR(Scale(*button), 0.8f, 0.01f) << "the scale still plays";
}

}  // namespace
}  // namespace UiTests
