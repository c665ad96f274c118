/*
 * Checks helpers that act on live scene objects: component lookups, sprite fades, transform
 * changes, the destroy relay, the event system switch and the debug overlay's touch gesture. The
 * fixtures advance time frame by frame with fixed steps, so fades and taps end after a known
 * number of frames. The first fixture puts the renderer and the routine host on one object,
 * because lookups start from the host. The overlay's state outlives a scene, so its fixture resets
 * that state around each test.
 */
#include <gtest/gtest.h>

#include "engine/async/Routines.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomGUI.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/AppSingleton.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Utils/Common/Utils/CommonCoroutines.h"
#include "game/Scripts/Utils/Common/Utils/CommonEventOnDestroy.h"
#include "game/Scripts/Utils/Common/Utils/CommonTransformValuesChanger.h"
#include "game/Scripts/Utils/Common/Utils/ComponentUtils.h"
#include "game/Scripts/Utils/Common/Utils/EventSystemUtils.h"
#include "tests/engine/async/AsyncFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using Tarrowen::GameUtils::Misc::ComponentUtils;

// Counts calls, so that the relay test can tell one notification from none or several.
class Probe : public engine::ComponentT<Probe> {
public:
    int destroyed = 0;
    void OnDestroyRelay() { ++destroyed; }
};

class SceneComponentsTest : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        object = Create("Item");
        renderer = object->AddComponent<SpriteRenderer>();
        host = object->AddComponent<engine::testing::Host>();
    }
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    engine::testing::Host* host = nullptr;
};

TEST_F(SceneComponentsTest, LazyLookupsFillOnlyMissingFields) {
    engine::Ref<SpriteRenderer> field;
    ComponentUtils::CheckInit(*host, field);
    EXPECT_EQ(field.Get(), renderer);

    GameObject* other = Create("Other");
    engine::Ref<SpriteRenderer> live = other->AddComponent<SpriteRenderer>();
    ComponentUtils::CheckInit(*host, live);
    // A field that already points at a live component is left alone, even though it belongs to
    // another object.
    EXPECT_NE(live.Get(), renderer);
    // Destroying the object makes the reference count as missing, so the next CheckInit fills it
    // from the host.
    engine::Object::DestroyImmediate(other);
    ComponentUtils::CheckInit(*host, live);
    EXPECT_EQ(live.Get(), renderer);

    Create("Child", &object->GetTransform())->AddComponent<SpriteRenderer>();
    std::vector<engine::Ref<SpriteRenderer>> all;
    ComponentUtils::CheckInit(*host, all);
    // The list form collects from children as well: one renderer on the object and one on its
    // child.
    EXPECT_EQ(all.size(), 2u);

    engine::Ref<Probe> probe;
    ComponentUtils::GetOrAdd(*host, probe);
    // The second call finds the field filled and must not add another Probe.
    ComponentUtils::GetOrAdd(*host, probe);
    EXPECT_EQ(object->GetComponents<Probe>().size(), 1u);
    EXPECT_TRUE(probe);
}

TEST_F(SceneComponentsTest, AlphaFadeStopsExactlyOnItsTarget) {
    renderer->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The duration is for a full unit of alpha: going from 1 to 0.5 covers half a unit and takes
    // half of the 2 seconds. The fade is therefore still running after 0.9 s and has ended by 1.2
    // s, exactly on 0.5 and with no overshoot. The green check shows that the colour itself is
    // kept.
    engine::RoutineHandle fade = CommonCoroutines::StartFadeSprite(host, renderer, 0.5f, 2.0f);
    RunFrames(9, 0.1);
    EXPECT_TRUE(engine::Routines::IsRunning(fade));
    RunFrames(3, 0.1);
    EXPECT_FALSE(engine::Routines::IsRunning(fade));
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(renderer->GetColor().g, 0.4f);

    // With no duration the target is set within the call, and the returned handle is already
    // finished.
    EXPECT_FALSE(engine::Routines::IsRunning(CommonCoroutines::StartFadeSprite(host, renderer, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.0f);
}

TEST_F(SceneComponentsTest, ColourFadeStepsByProgressAndEndsOnTheTarget) {
    RunFrame(0.25);
    renderer->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    const Color target(1.0f, 1.0f, 1.0f, 1.0f);
    engine::RoutineHandle fade = CommonCoroutines::StartFadeSprite(host, renderer, target, 1.0f);
    // Read before another frame runs, so the first entry shows that starting the fade does not
    // move the colour yet.
    std::vector<float> seen{renderer->GetColor().r};
    for (int i = 0; i < 4; ++i) {
        RunFrame(0.25);
        seen.push_back(renderer->GetColor().r);
    }
    // Steps of 0.25 are exact in binary, which is why the floats can be compared for equality
    // here.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(engine::Routines::IsRunning(fade));
    EXPECT_EQ(renderer->GetColor(), target);
}

TEST_F(SceneComponentsTest, TransformValuesChangerSetsOnlyTheChosenValues) {
    object->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto* changer = object->AddComponent<Qel::Game::Weapons::Common::CommonTransformValuesChanger>();
    // Only y is switched on, so the 50 written to XPosition must not reach the transform.
    changer->setYPos = true;
    changer->XPosition = 50.0f;
    changer->YPosition = 7.0f;
    changer->ChangeTransformValues();
    EXPECT_EQ(object->GetTransform().Position(), Vector3(1.0f, 7.0f, 3.0f));
    // The unused field was overwritten with the actual x of 1. Values typed into fields that are
    // switched off do not survive the call.
    EXPECT_FLOAT_EQ(changer->XPosition, 1.0f);

    changer->setZRot = true;
    changer->ZRotation = 45.0f;
    changer->changeOnEnable = true;
    // Switching the object off and on triggers the enable hook, which applies the values without a
    // direct call.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NEAR(object->GetTransform().EulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(SceneComponentsTest, DestroyRelayAndEventSystemSwitch) {
    auto* probe = object->AddComponent<Probe>();
    auto* relay = Create("Relay")->AddComponent<CommonEventOnDestroy>();
    // The probe sits on a different object from the relay, so it is still alive to be notified
    // when the relay is destroyed.
    relay->OnDestroyEvent.AddBound(engine::Ref<Probe>(probe), &Probe::OnDestroyRelay);
    engine::Object::DestroyImmediate(&relay->GetGameObject());
    EXPECT_EQ(probe->destroyed, 1);

    using Qel::Game::Utils::EventSystem::EventSystemUtils;
    auto* system = Create("EventSystem")->AddComponent<engine::EventSystem>();
    EventSystemUtils::DeactivateEventSystem();
    EXPECT_FALSE(system->Enabled());
    EventSystemUtils::ActivateEventSystem();
    EXPECT_TRUE(system->Enabled());
    // Disabled directly this time, not through DeactivateEventSystem. Activation still reaches it
    // because the list from the earlier call is remembered.
    system->SetEnabled(false);
    EventSystemUtils::ActivateEventSystem();  // the list is kept
    EXPECT_TRUE(system->Enabled());
}

// The debug overlay's gesture, fed with touches (the application presents itself as a phone).
class CustomGuiTest : public engine::testing::SceneFixture {
protected:
    using CustomGUI = Modules::General::CustomGUI;
    // The state is cleared before and after each test, so that an overlay left switched on can't
    // leak into the next one.
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    // The engine's input hook advances the fingers at the start of the frame.
    static void Step() { RunFrame(); }
    // Takes two frames, one with the finger down and one after it is lifted, so that press and
    // release are seen separately.
    static void Tap(const Vector2& at) {
        engine::Input::FingerDown(0, at);
        Step();
        engine::Input::FingerUp(0, at);
        Step();
    }
};

TEST_F(CustomGuiTest, FiveQuickTapsToggleOnceAndFourFingersToggleBack) {
    // The build kind is set before the component is created, as a release build removes the
    // component.
    engine::Application::SetDebugBuild(true);
    Create("Gui")->AddComponent<CustomGUI>();
    for (int i = 0; i < 5; ++i) {
        Tap(Vector2(10.0f, 10.0f));
    }
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    // A sixth tap does not switch the overlay off again: the count starts over after the fifth.
    Tap(Vector2(10.0f, 10.0f));
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());

    for (int finger = 0; finger < 4; ++finger) {
        engine::Input::FingerDown(finger, Vector2(100.0f + 10.0f * static_cast<float>(finger), 100.0f));
    }
    // The fingers stay down for ten frames but must toggle only once; toggling on each frame would
    // end with the overlay shown again.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
}

TEST_F(CustomGuiTest, ReleaseBuildRemovesTheGesture) {
    engine::Application::SetDebugBuild(false);
    // Held as a Ref, which tests false once the component has been destroyed; a raw pointer could
    // not show that.
    engine::Ref<CustomGUI> gui = Create("Gui")->AddComponent<CustomGUI>();
    Step();
    EXPECT_FALSE(gui);
    for (int i = 0; i < 5; ++i) {
        Tap(Vector2(10.0f, 10.0f));
    }
    // With the component gone, five taps that would open the overlay in a debug build change
    // nothing.
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
}

}  // namespace
