/*
 * Tests the lever on its own, without the slot machine: how its value moves the stick and knob,
 * when a pull fires, and how it returns to rest. Pull() plays a whole gesture as pointer down, a
 * set value and an optional pointer up, while a listener counts the activations in fired. After a
 * release the lever refuses input until enough frames have run to bring it back to zero, so tests
 * that pull repeatedly depend on that wait.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Lever.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/LeverSettings.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SlotsTests {
namespace {

using Ui::Screens::SlotsRoulette::Lever;
using Ui::Screens::SlotsRoulette::LeverSettings;

class LeverTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::GameObject* object = Create("Lever");
        auto image = [&](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name, &object->GetTransform());
            return child->AddComponent<engine::Image>();
        };
        // The settings get their images before the Lever is added, so the lever finds them
        // complete whenever it first reads them.
        settings = object->AddComponent<LeverSettings>();
        settings->StickImage = image("Stick");
        settings->KnobHandleGrip = image("Grip");
        settings->KnobHandleShadow = image("Shadow");
        lever = object->AddComponent<Lever>();
        lever->OnKnobActivated().AddListener([this] { ++fired; });
        // The press names the lever as its dragged object, so the tests can see when the lever
        // cuts the drag off by clearing these fields.
        press.pointerDrag = object;
        press.pointerPress = object;
        press.dragging = true;
    }

    // A finger holds the lever, pulls it to the value and, when told, lets go.
    void Pull(float value, bool letGo) {
        lever->OnPointerDown(press);
        lever->SetValue(value);
        if (letGo) {
            lever->OnPointerUp(press);
        }
    }

    LeverSettings* settings = nullptr;
    Lever* lever = nullptr;
    engine::PointerEventData press;
    int fired = 0;
};

TEST_F(LeverTest, TheValueMovesTheStickAndScalesTheKnob) {
    struct Case {
        float value;
        float stickY;
        float stickScaleY;
        float grip;
        float shadow;
    };
    // The stick's height is 80 - 160 * value, so 0.25 gives 40 and 0.9 gives -64. The stick flips
    // once the value passes 0.5, and 0.5 itself is not flipped. The knob is largest in the middle:
    // at 0.25 it is halfway there, so the grip has 0.075 of its extra 0.15 and the shadow 0.15 of
    // its extra 0.3.
    const Case cases[] = {
        {0.0f, 80.0f, 1.0f, 1.0f, 1.0f},     {0.25f, 40.0f, 1.0f, 1.075f, 1.15f},
        {0.5f, 0.0f, 1.0f, 1.15f, 1.3f},     {0.51f, -1.6f, -1.0f, 1.147f, 1.294f},
        {0.9f, -64.0f, -1.0f, 1.03f, 1.06f}, {1.0f, -80.0f, -1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Puts the lever back to rest without a change event, so each case is one move from zero.
        lever->SetValueWithoutNotify(0.0f);
        lever->SetValue(c.value);
        const engine::Transform& stick = settings->StickImage->GetGameObject().GetTransform();
        EXPECT_NEAR(stick.LocalPosition().y, c.stickY, 1e-3f) << c.value;
        EXPECT_FLOAT_EQ(stick.LocalScale().y, c.stickScaleY) << c.value;
        EXPECT_NEAR(settings->KnobHandleGrip->GetGameObject().GetTransform().LocalScale().x, c.grip, 1e-3f)
            << c.value;
        EXPECT_NEAR(settings->KnobHandleShadow->GetGameObject().GetTransform().LocalScale().x, c.shadow,
                    1e-3f)
            << c.value;
    }
}

TEST_F(LeverTest, ALetGoFiresFromTheThresholdUp) {
    struct Case {
        float value;
        int fired;
    };
    // The first two values close in on the threshold from both sides. The cases share one lever,
    // so each needs the previous return to have finished.
    for (const Case c : {Case{0.89f, 0}, Case{0.91f, 1}, Case{0.5f, 0}}) {
        fired = 0;
        Pull(c.value, true);
        EXPECT_EQ(fired, c.fired) << c.value;
        EXPECT_FALSE(lever->Interactable()) << "returning";
        RunFrames(31);  // 0.6 s back, with a frame to spare
        EXPECT_FLOAT_EQ(lever->Value(), 0.0f) << c.value;
        EXPECT_TRUE(lever->Interactable()) << c.value;
    }
}

// Reaching 1 fires without waiting for the finger to lift. The lever then ends the press itself,
// so the later pointer up finds nothing to release.
TEST_F(LeverTest, AFullPullFiresWhileHeldEndsThePressAndFiresOnce) {
    Pull(1.0f, false);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(lever->IsHeld());
    EXPECT_FALSE(press.pointerDrag) << "the finger no longer drags the lever";
    EXPECT_FALSE(press.dragging);
    // The finger lifting afterwards, or pulling again during the return, fires nothing more.
    lever->OnPointerUp(press);
    // No frames have run since the first pull, so the lever is still on its way back and must
    // refuse this one.
    Pull(1.0f, true);
    EXPECT_EQ(fired, 1);
}

TEST_F(LeverTest, ReturnsInRealTimeWhenTheGameIsStopped) {
    // With a time scale of zero, a return counted in game time would never end.
    engine::Time::SetTimeScale(0.0f);
    Pull(0.95f, true);
    RunFrames(31);
    EXPECT_FLOAT_EQ(lever->Value(), 0.0f);
    EXPECT_TRUE(lever->Interactable());
    // The time scale is global, so it has to be restored for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// 0.95 lies above the firing threshold, so an ordinary pointer up here would fire. Release() must
// end the hold without that, and the late pointer up must not make up for it.
TEST_F(LeverTest, ReleaseLetsGoOfAHeldLeverWithoutFiring) {
    Pull(0.95f, false);
    lever->Release();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(press.pointerDrag);
    lever->OnPointerUp(press);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace SlotsTests
