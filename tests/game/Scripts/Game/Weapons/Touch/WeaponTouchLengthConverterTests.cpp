/*
 * Checks how a finger's drag becomes a weapon's motion. One component turns the distance between
 * the touch start and the current point into a value from 0 to 1. Clampers read that value to
 * place or turn an object between two ends, and an event component compares it with a threshold on
 * each frame. A separate aiming component uses the touch point directly. The tests call the touch
 * methods by hand, and run a frame only where the event has to poll the value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverterEvent.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformLocalPositionClamper.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformRotationClamper.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformRotationFromTouch.h"
#include "tests/engine/scene/SceneFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::Touch;
using engine::Vector2;

class TouchRelayTest : public engine::testing::SceneFixture {};

// Counts the converter event.
class Counter final : public engine::ComponentT<Counter> {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

// The value is (distance - min) / (max - min), held to 0..1. With 2..4 a drag of 3 gives (3 - 2) /
// 2 = 0.5, while a drag of 1 stays at 0.
TEST_F(TouchRelayTest, ConverterMapsTheDragLength) {
    auto* converter = Create("Converter")->AddComponent<WeaponTouchLengthConverter>();
    struct Case {
        float min, max, distance, expected;
    };
    const Case cases[] = {
        {0, 10, 2.5f, 0.25f},
        {0, 10, 12, 1},
        {2, 4, 1, 0},
        {2, 4, 3, 0.5f},
        // Equal lengths: a step at the length, never NaN.
        {3, 3, 2.9f, 0},
        {3, 3, 3, 1},
        {3, 3, 8, 1},
    };
    for (const auto& c : cases) {
        converter->minLength = c.min;
        converter->maxLength = c.max;
        // Starting away from the origin shows that the length is measured from the start point,
        // not from zero.
        converter->StartTouch(Vector2(1, 1));
        converter->CalculateValue(Vector2(1, 1 + c.distance));
        EXPECT_FLOAT_EQ(converter->ConverterValue(), c.expected)
            << c.min << ".." << c.max << " at " << c.distance;
    }
}

TEST_F(TouchRelayTest, ConverterEventFiresWhenTheValueReachesTheThreshold) {
    auto* object = Create("Converter");
    auto* converter = object->AddComponent<WeaponTouchLengthConverter>();
    auto* counter = object->AddComponent<Counter>();
    auto* event = object->AddComponent<WeaponTouchLengthConverterEvent>();
    event->LengthConverter = converter;
    event->Event.AddBound(engine::Ref<Counter>(counter), &Counter::Hit);
    std::vector<int> hits;
    // Rising from 0.4 to 0.6 fires once, and 0.7 does not repeat it. Falling back to 0.5 is
    // silent, but a second frame at 0.5 fires again, so resting on the threshold counts as
    // reaching it.
    for (float value : {0.4f, 0.6f, 0.7f, 0.5f, 0.5f}) {
        converter->ConverterValue(value);
        RunFrame();
        hits.push_back(counter->hits);
    }
    EXPECT_THAT(hits, ::testing::ElementsAre(0, 1, 1, 1, 2));
}

TEST_F(TouchRelayTest, ClampersFollowTheConverterAndStartWithout) {
    auto* object = Create("Barrel");
    auto* converter = Create("Converter")->AddComponent<WeaponTouchLengthConverter>();
    auto* position = object->AddComponent<WeaponTransformLocalPositionClamper>();
    position->startPosition = engine::Vector3(1, 2, 5);
    position->endPosition = engine::Vector3(3, 6, 9);
    position->StartTouch();
    position->UpdateTouch();  // no converter: stays
    // StartTouch has applied x and y of the start position; z keeps its own 0 and does not take
    // the 5.
    EXPECT_EQ(object->GetTransform().LocalPosition(), engine::Vector3(1, 2, 0));
    position->touchLengthConverter = converter;
    // Past the end of the range: unclamped, 1.5 would give (4, 8) instead of the end position (3,
    // 6).
    converter->ConverterValue(1.5f);
    position->UpdateTouch();
    EXPECT_EQ(position->Position(), Vector2(3, 6));

    auto* rotation = object->AddComponent<WeaponTransformRotationClamper>();
    rotation->startAngle = engine::Vector3(0, 0, 0);
    rotation->endAngle = engine::Vector3(0, 0, 90);
    rotation->touchLengthConverter = converter;
    converter->ConverterValue(0.5f);
    rotation->UpdateTouch();
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TouchRelayTest, RotationFromTouchAimsIgnoresNearFingersAndInverts) {
    auto* object = Create("Aim");
    auto* aim = object->AddComponent<WeaponTransformRotationFromTouch>();
    aim->aimIgnoreAreaRadius = 1.0f;
    aim->StartTouch(Vector2(0, 3));
    EXPECT_EQ(aim->AimVector(), Vector2(0, 3));
    EXPECT_NEAR(object->GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    // Its distance from the object is about 0.71, less than the radius of 1, so the previous aim
    // is kept.
    aim->UpdateTouch(Vector2(0.5f, 0.5f));  // inside the radius
    EXPECT_EQ(aim->AimVector(), Vector2(0, 3));
    EXPECT_NEAR(object->GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    aim->inverseRotation = true;
    aim->UpdateTouch(Vector2(4, 0));  // to the right: points left
    EXPECT_EQ(aim->AimVector(), Vector2(-4, 0));
    // Pointing left can be read as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::fabs(object->GetTransform().EulerAngles().z), 180.0f, 1e-3f);
}

}  // namespace
}  // namespace WeaponTests
