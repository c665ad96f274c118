/*
 * Checks the component that takes a single finger and passes its start, moves and end to bound
 * listeners. The first test follows ownership of the finger through refusal, release, disabling
 * and deactivation, with a recorder logging what arrives. The second copies a bound object and
 * checks that the copy's events drive the copy's converter, leaving the original alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchMessagesSender.h"
#include "tests/engine/scene/SceneFixture.h"

namespace WeaponTests {
namespace {

using engine::Vector2;
using Game::Weapons::Touch::WeaponTouchLengthConverter;
using Game::Weapons::Touch::WeaponTouchMessagesSender;
using ::testing::ElementsAre;

class TouchMessagesSenderTest : public engine::testing::SceneFixture {};

// Writes what the sender passed on.
class Recorder final : public engine::ComponentT<Recorder> {
public:
    void Started(const Vector2& p) { Note("start", p); }
    void Updated(const Vector2& p) { Note("update", p); }
    void Ended(const Vector2& p) { Note("end", p); }

    std::vector<std::string> log;

private:
    // Coordinates are cut to whole numbers to keep the entries short, so positions used with this
    // log should be integers.
    void Note(const char* what, const Vector2& p) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
};

// Without a game camera a screen position is its own world position.
TEST_F(TouchMessagesSenderTest, HoldsOneFingerAndRelaysItsPositions) {
    engine::GameObject* object = Create("Sender");
    auto* sender = object->AddComponent<WeaponTouchMessagesSender>();
    auto* recorder = object->AddComponent<Recorder>();
    const engine::Ref<Recorder> target(recorder);
    sender->TouchStartedEvent.AddBound(target, &Recorder::Started);
    sender->TouchUpdatedEvent.AddBound(target, &Recorder::Updated);
    sender->TouchEndedEvent.AddBound(target, &Recorder::Ended);

    // StartTouch returns the sender itself when it takes the finger and null when it refuses, so
    // the caller learns who holds the touch.
    EXPECT_EQ(sender->StartTouch(0, Vector2(1, 2)), sender);
    EXPECT_TRUE(sender->Touched());
    EXPECT_EQ(sender->StartTouch(1, Vector2(7, 7)), nullptr);  // a second finger is refused
    sender->UpdateTouch(0, Vector2(3, 4));
    sender->EndTouch(0, Vector2(5, 6));
    EXPECT_FALSE(sender->Touched());
    EXPECT_EQ(sender->StartTouch(1, Vector2(8, 9)), sender);  // free again once lifted
    // The refused finger at 7,7 left no entry: a refusal raises no event.
    EXPECT_THAT(recorder->log, ElementsAre("start 1,2", "update 3,4", "end 5,6", "start 8,9"));

    // Disabled while a finger is held: nothing is taken until it is enabled, which forgets that finger.
    sender->SetEnabled(false);
    EXPECT_EQ(sender->StartTouch(2, Vector2(1, 1)), nullptr);
    sender->SetEnabled(true);
    // Finger 2 was refused while disabled and finger 1 was never lifted, so only the enabling can
    // have cleared the held state.
    EXPECT_FALSE(sender->Touched());
    EXPECT_EQ(sender->StartTouch(2, Vector2(1, 1)), sender);
    object->SetActive(false);
    sender->EndTouch(2, Vector2(1, 1));
    EXPECT_EQ(sender->StartTouch(3, Vector2(1, 1)), nullptr);  // its object is inactive
}

// The bindings of a template reach the copy's own components, as a spawned weapon needs.
TEST_F(TouchMessagesSenderTest, CopiedSenderDrivesTheCopiedConverter) {
    engine::GameObject* original = Create("Weapon");
    auto* sender = original->AddComponent<WeaponTouchMessagesSender>();
    // The converter sits on a child, so the copied binding has to be redirected inside the
    // hierarchy and not just on the root object.
    auto* converter =
        Create("Converter", &original->GetTransform())->AddComponent<WeaponTouchLengthConverter>();
    const engine::Ref<WeaponTouchLengthConverter> target(converter);
    sender->TouchStartedEvent.AddBound(target, &WeaponTouchLengthConverter::StartTouch);
    sender->TouchUpdatedEvent.AddBound(target, &WeaponTouchLengthConverter::CalculateValue);

    engine::GameObject* copy = engine::Object::Instantiate(original);
    auto* copiedSender = copy->GetComponent<WeaponTouchMessagesSender>();
    auto* copiedConverter = copy->GetComponentInChildren<WeaponTouchLengthConverter>();
    // If the lookup returned the original converter, the two value checks below would be reading
    // the same object.
    ASSERT_NE(copiedConverter, converter);
    ASSERT_EQ(copiedSender->StartTouch(0, Vector2(0, 0)), copiedSender);
    copiedSender->UpdateTouch(0, Vector2(0, 5));
    // A drag of 5 gives 0.5 with the converter's default lengths. The original still reads 0,
    // which shows that the copied events no longer point at it.
    EXPECT_FLOAT_EQ(copiedConverter->ConverterValue(), 0.5f);
    EXPECT_FLOAT_EQ(converter->ConverterValue(), 0.0f);
}

}  // namespace
}  // namespace WeaponTests
