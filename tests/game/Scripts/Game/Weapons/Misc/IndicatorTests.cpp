/*
 * Tests three indicators that weapons show: a countdown with text and digit pictures, a ring that
 * empties, and a marker for an object outside the scene bounds. The countdown and the ring advance
 * with the fixture's frames and report their end through an event that a Counter component counts.
 * The marker is moved by calling the updater directly. Objects are built inactive and activated
 * when their fields are set, so they wake fully configured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Weapons/WeaponShadersContent.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponCountdownTimer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponGPSTracker.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponRadialFillController.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::Misc;

// Counts the events bound to it.
class Counter final : public engine::ComponentT<Counter> {
public:
    void Count() { ++count; }
    int count = 0;
};

class IndicatorTest : public TobbleTests::AnimationTest {
protected:
    // The updater, the scene bounds, the templates and the resources are shared by the whole
    // process, so whatever a test leaves in them would reach the next one. The fixture's own
    // teardown comes last.
    void TearDown() override {
        ::Common::UpdaterSystem::Updater::ResetInstance();
        Game::Environment::SceneBounds::ResetForTests();
        engine::Templates::UnloadAll();
        engine::Resources::UnloadAll();
        AnimationTest::TearDown();
    }

    // A countdown with a label, both digit pictures and ten distinct digit textures.
    WeaponCountdownTimer* Countdown(float time, float step) {
        engine::GameObject* object = Create("Bomb");
        object->SetActive(false);
        auto* timer = object->AddComponent<WeaponCountdownTimer>();
        timer->countdownTime = time;
        timer->stepTime = step;
        label = Create("Label", &object->GetTransform())->AddComponent<engine::Text>();
        whole = Create("Whole", &object->GetTransform())->AddComponent<engine::RawImage>();
        tenths = Create("Tenths", &object->GetTransform())->AddComponent<engine::RawImage>();
        timer->outputText = label;
        timer->digitImage1 = whole;
        timer->digitImage2 = tenths;
        // The textures are appended, so a test that calls Countdown() again has to clear the list
        // first, or the index of a texture would no longer be its digit.
        for (int i = 0; i < 10; ++i) {
            digits.push_back(engine::Texture2D::Create(1, 1));
        }
        timer->digitsTextures = digits;
        counter = object->AddComponent<Counter>();
        timer->countdownComplete.AddBound(engine::Ref<Counter>(counter), &Counter::Count);
        object->SetActive(true);
        return timer;
    }
    // Finds the shown digit by comparing texture pointers, which works because each digit has its
    // own texture. A picture with none of them gives -1.
    int Digit(const engine::RawImage* image) const {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (image->GetTexture() == digits[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    engine::Text* label = nullptr;
    engine::RawImage* whole = nullptr;
    engine::RawImage* tenths = nullptr;
    Counter* counter = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> digits;
};

TEST_F(IndicatorTest, ACountdownStepsByRepeatedSubtractionAndCompletesOnceAtItsTime) {
    WeaponCountdownTimer* timer = Countdown(2.0f, 0.1f);
    timer->StartTimer();
    // Starting takes the first step at once, so the label shows 1.9 before a frame has run.
    EXPECT_EQ(label->GetText(), "1.9");
    Frames(4, 0.1);  // 0.4 s: 2 - 5 x 0.1 in single precision is 1.4999998
    // The text rounds 1.4999998 up to 1.5, while the pictures below cut it to 1 and 4, so the two
    // may differ by a tenth.
    EXPECT_EQ(label->GetText(), "1.5");
    EXPECT_EQ(Digit(whole), 1);
    EXPECT_EQ(Digit(tenths), 4);  // the pictures truncate
    Frames(15, 0.1);
    EXPECT_EQ(counter->count, 0);  // 1.9 s
    Frame(0.1);
    EXPECT_EQ(counter->count, 1);  // 2.0 s
    EXPECT_EQ(label->GetText(), "0.0");
    EXPECT_EQ(Digit(whole), 0);
    EXPECT_EQ(Digit(tenths), 0);
    // Another second of frames shows that the completed count does not fire again.
    Frames(10, 0.1);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(IndicatorTest, CountsShorterThanAStepEndAtOnceAndSinglePrecisionGivesThreeSteps) {
    struct Case {
        float time;
        int framesToComplete;
    };
    // 0.05 is less than one step, so StartTimer() completes it and the loop runs no frame. 0.3
    // needs three frames of 0.1 s.
    for (const Case& c : {Case{0.05f, 0}, Case{0.3f, 3}}) {
        WeaponCountdownTimer* timer = Countdown(c.time, 0.1f);
        timer->StartTimer();
        int frames = 0;
        // The bound of 10 frames makes a count that never completes fail the check instead of
        // hanging the test.
        while (counter->count == 0 && frames < 10) {
            Frame(0.1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToComplete) << c.time;
        EXPECT_EQ(label->GetText(), "0.0") << c.time;
        engine::Object::Destroy(&timer->GetGameObject());
        // Destruction waits for a frame; one of zero length carries it out without advancing the
        // time.
        Frame(0.0);
        digits.clear();
    }
}

TEST_F(IndicatorTest, TenSecondsOrMoreHideTheDigitPicturesAndACountEndsWithItsComponent) {
    WeaponCountdownTimer* timer = Countdown(12.0f, 0.1f);
    timer->StartTimer();
    EXPECT_EQ(label->GetText(), "11.9");
    // There is one picture for the whole seconds, so 11.9 cannot be shown with it and both
    // pictures are hidden until the time falls below ten.
    EXPECT_FALSE(whole->Enabled());
    EXPECT_FALSE(tenths->Enabled());
    timer->SetNewTime(9.9f);
    EXPECT_TRUE(whole->Enabled());
    EXPECT_EQ(Digit(whole), 9);
    timer->SetEnabled(false);
    // 130 frames are 13 s, more than the 9.9 s left, so a count still running would have completed
    // by now.
    Frames(130, 0.1);
    EXPECT_EQ(counter->count, 0);
}

TEST_F(IndicatorTest, TheRingEmptiesAt150DegreesASecondAndEndsTheFrameAfterZero) {
    engine::GameObject* object = Create("Ring");
    object->SetActive(false);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSharedMaterial(Content::WeaponShadersContent::RadialFillMaterial());
    auto* ring = object->AddComponent<WeaponRadialFillController>();
    counter = object->AddComponent<Counter>();
    ring->onRadialFillEnd.AddBound(engine::Ref<Counter>(counter), &Counter::Count);
    object->SetActive(true);
    int frames = 0;
    // At 150 degrees a second a frame of 1/60 s takes 2.5 degrees, and 360 / 2.5 = 144 frames. The
    // bound of 400 ends the loop if the event never comes.
    while (counter->count == 0 && frames < 400) {
        Frame(1.0 / 60.0);
        ++frames;
    }
    // 144 frames take it to 0; the end comes with the next.
    EXPECT_EQ(frames, 145);
    EXPECT_LE(sprite->GetMaterial()->GetFloat("_Arc2"), 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetMaterial()->GetFloat("_Arc1"), 360.0f);
    Frames(10, 1.0 / 60.0);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(IndicatorTest, AMarkerStandsInsideTheCornerTurnedTowardsTheTrackerAndGoesWithIt) {
    engine::GameObject* bounds = Create("SceneBounds");
    bounds->SetActive(false);
    auto* scene = bounds->AddComponent<Game::Environment::SceneBounds>();
    auto marker = [&](const char* name, engine::Vector3 at) {
        engine::GameObject* made = Create(name, &bounds->GetTransform());
        made->GetTransform().SetPosition(at);
        return engine::Ref<engine::Transform>(&made->GetTransform());
    };
    scene->roofLevel = marker("Roof", {0, 10, 0});
    scene->floorLevel = marker("Floor", {0, -10, 0});
    scene->leftWall = marker("Left", {-5, 0, 0});
    scene->rightWall = marker("Right", {5, 0, 0});
    // Activated after all four markers are set, so that the bounds are complete when the component
    // wakes.
    bounds->SetActive(true);
    Frame(0.0);
    ASSERT_FLOAT_EQ(Game::Environment::SceneBounds::RightX(), 5.0f);

    // Loaders are registered for the whole process, so another test may already have supplied this
    // one.
    if (!engine::Resources::HasLoader<engine::GameObject>()) {
        engine::Resources::RegisterLoader<engine::GameObject>(
            [](const std::string& path) -> std::shared_ptr<engine::GameObject> {
                engine::GameObject* made = engine::Templates::Load(path);
                // The deleter does nothing because the template is not this pointer's to free. A
                // path without a template gives null.
                return made != nullptr ? std::shared_ptr<engine::GameObject>(made, [](engine::GameObject*) {})
                                       : nullptr;
            },
            false);
    }
    engine::Templates::Register("T/Marker", [](engine::GameObject&) {});
    engine::GameObject* flying = Create("Arrow");
    flying->SetActive(false);
    auto* tracker = flying->AddComponent<WeaponGPSTracker>();
    tracker->MarkerTemplate = engine::AssetRef<engine::GameObject>("T/Marker");
    flying->SetActive(true);
    // The tracker makes its marker on activation and keeps it hidden until an update finds the
    // object outside.
    engine::Ref<engine::GameObject> shown = tracker->marker;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->ActiveSelf());

    auto& updater = ::Common::UpdaterSystem::Updater::Instance();
    flying->GetTransform().SetPosition({7, 12, 0});
    updater.CustomUpdate(0.1f);
    EXPECT_TRUE(shown->ActiveSelf());
    // The object is past the right wall at 5 and the roof at 10; the marker is held half a unit
    // inside both, at 4.5 and 9.5. In this corner the angle is 180, and past the right wall alone
    // it is 90.
    EXPECT_EQ(shown->GetTransform().Position(), engine::Vector3(4.5f, 9.5f, 0.0f));
    EXPECT_NEAR(shown->GetTransform().Rotation().EulerAngles().z, 180.0f, 1e-3f);
    flying->GetTransform().SetPosition({7, 0, 0});
    updater.CustomUpdate(0.1f);
    EXPECT_EQ(shown->GetTransform().Position(), engine::Vector3(4.5f, 0.0f, 0.0f));
    EXPECT_NEAR(shown->GetTransform().Rotation().EulerAngles().z, 90.0f, 1e-3f);
    // Back inside the bounds the object can be seen itself, so the marker is hidden but not
    // destroyed.
    flying->GetTransform().SetPosition({0, 0, 0});
    updater.CustomUpdate(0.1f);
    EXPECT_FALSE(shown->ActiveSelf());

    engine::Object::Destroy(flying);
    Frame(0.0);
    // The marker is a separate object, so the tracker has to take it along when it is destroyed.
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace WeaponTests
