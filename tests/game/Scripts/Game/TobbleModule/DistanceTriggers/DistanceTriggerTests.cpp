/*
 * Drives a distance trigger by hand: a test describes a zone, target A is put at chosen
 * coordinates, and one updater tick makes the trigger judge A against B, which stays where it was
 * created. Outcomes are read from the trigger's own inside flag and from a journal of letters that
 * the event listeners append to. The set-up has to finish in a frame of its own before the first
 * tick, so a trigger is made first and ticked afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/DistanceTriggers/DistanceTrigger.h"
#include "game/Scripts/Game/TobbleModule/DistanceTriggers/TobbleMouthDistanceTrigger.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {
namespace {

using Common::DistanceTrigger;
using Common::UpdaterSystem::Updater;

class DistanceTriggerTest : public TobbleCurrentCharacterFixture {
protected:
    // Rows use designated initializers, which must follow the declaration order, so moving a field
    // breaks the cases below.
    struct Settings {
        bool useX = false, useY = false, chooseSide = false, outside = false, left = false, below = false;
        float maxDistance = 0.0f, offset = 0.0f;
    };

    DistanceTrigger& Make(const Settings& settings) {
        engine::GameObject* object = Create("Trigger");
        // The object stays inactive until its targets, zone and listeners are in place, so that
        // the component does not start with half its fields written.
        object->SetActive(false);
        a = &Create("A")->GetTransform();
        b = &Create("B")->GetTransform();
        auto* trigger = object->AddComponent<DistanceTrigger>();
        trigger->targetA = a;
        trigger->targetB = b;
        trigger->useX = settings.useX;
        trigger->useY = settings.useY;
        trigger->chooseSide = settings.chooseSide;
        trigger->shouldTriggerOutside = settings.outside;
        trigger->shouldTriggerOnLeftOfTarget = settings.left;
        trigger->shouldTriggerOnBelowTarget = settings.below;
        trigger->maxDistance = settings.maxDistance;
        trigger->offset = settings.offset;
        trigger->onTriggerEnter.AddListener([this] { journal += "E"; });
        trigger->onTriggerStay.AddListener([this] { journal += "S"; });
        trigger->onTriggerExit.AddListener([this] { journal += "X"; });
        object->SetActive(true);
        RunFrame();  // Start: the set-up
        return *trigger;
    }
    // One frame tick of the registry with A at (x, y).
    void Tick(float x, float y = 0.0f) {
        a->SetPosition(engine::Vector3(x, y, 0.0f));
        Updater::Instance().CustomUpdate(0.02f);
    }

    engine::Transform* a = nullptr;
    engine::Transform* b = nullptr;
    std::string journal;
};

// The zones at their boundaries: a fresh trigger per case, one tick with A at the position.
TEST_F(DistanceTriggerTest, ZonesHoldStrictlyInsideTheirBoundaries) {
    // With one axis the edges are 0 and the offset: offset 1 holds 0.5 but neither 0 nor 1. With
    // chooseSide the zone lies beyond both edges: left or below means under the lower one (-0.01
    // for offset 1, -1.01 for offset -1), otherwise above the higher one (1.01 and 0.01). The
    // outside flag inverts the zone and takes in the edge, so a distance of exactly 2 counts.
    const struct {
        Settings settings;
        float x, y;
        bool inside;
    } cases[] = {
        {{.useX = true, .useY = true, .maxDistance = 2.0f}, 1.99f, 0.0f, true},
        {{.useX = true, .useY = true, .maxDistance = 2.0f}, 2.0f, 0.0f, false},
        {{.useX = true, .useY = true, .outside = true, .maxDistance = 2.0f}, 2.0f, 0.0f, true},
        {{.useX = true, .useY = true, .outside = true, .maxDistance = 2.0f}, 0.0f, 1.99f, false},
        {{.useX = true, .offset = 1.0f}, 0.5f, 0.0f, true},
        {{.useX = true, .offset = 1.0f}, 0.0f, 0.0f, false},
        {{.useX = true, .offset = 1.0f}, 1.0f, 0.0f, false},
        {{.useX = true, .outside = true, .offset = 1.0f}, 1.0f, 0.0f, true},
        {{.useY = true, .offset = -1.0f}, 0.0f, -0.5f, true},
        {{.useY = true, .offset = -1.0f}, 0.0f, 0.5f, false},
        {{.useX = true, .chooseSide = true, .left = true, .offset = 1.0f}, -0.01f, 0.0f, true},
        {{.useX = true, .chooseSide = true, .left = true, .offset = 1.0f}, 0.5f, 0.0f, false},
        {{.useX = true, .chooseSide = true, .offset = 1.0f}, 0.5f, 0.0f, false},
        {{.useX = true, .chooseSide = true, .offset = 1.0f}, 1.01f, 0.0f, true},
        {{.useX = true, .chooseSide = true, .left = true, .offset = -1.0f}, -0.5f, 0.0f, false},
        {{.useX = true, .chooseSide = true, .left = true, .offset = -1.0f}, -1.01f, 0.0f, true},
        {{.useX = true, .chooseSide = true, .offset = -1.0f}, 0.01f, 0.0f, true},
        {{.useY = true, .chooseSide = true, .below = true, .offset = 1.0f}, 0.0f, -0.01f, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        DistanceTrigger& trigger = Make(c.settings);
        Tick(c.x, c.y);
        EXPECT_EQ(trigger.IsTriggerEnter(), c.inside) << "case " << index;
        // A tick reaches whatever is registered, so the old trigger goes at once; the journal is
        // emptied afterwards to drop an exit raised by the removal as well.
        engine::Object::DestroyImmediate(&trigger.GetGameObject());
        journal.clear();
        ++index;
    }
}

// Enter and stay on the entering tick, stay while inside, one exit on leaving; no exit before a
// first enter; disabling raises exit whatever the state.
TEST_F(DistanceTriggerTest, EventsFollowEnterStayExitAndDisablingRaisesExit) {
    DistanceTrigger& trigger = Make({.useX = true, .useY = true, .maxDistance = 2.0f});
    Tick(5.0f);
    EXPECT_EQ(journal, "");
    // Entering at 1 gives E and S, 1.5 adds S, 3 adds X, and 4 adds nothing because the exit has
    // already been raised.
    Tick(1.0f);
    Tick(1.5f);
    Tick(3.0f);
    Tick(4.0f);
    EXPECT_EQ(journal, "ESSX");
    trigger.SetEnabled(false);
    EXPECT_EQ(journal, "ESSXX");
    // This position is inside the zone, so a trigger still being ticked would add E and S.
    Tick(1.0f);
    EXPECT_EQ(journal, "ESSXX");  // unregistered
}

// Neither axis, or one axis with offset 0: logged and the component switches itself off.
TEST_F(DistanceTriggerTest, ABadAxisChoiceDisablesTheTrigger) {
    // The second row picks an axis but leaves the offset at 0, so both edges of its zone coincide
    // and nothing could lie between them.
    for (const Settings& settings : {Settings{}, Settings{.useY = true}}) {
        DistanceTrigger& trigger = Make(settings);
        EXPECT_FALSE(trigger.Enabled());
        const int before = Updater::Instance().UpdateCount();
        Tick(0.0f);
        EXPECT_EQ(Updater::Instance().UpdateCount(), before);
        engine::Object::DestroyImmediate(&trigger.GetGameObject());
    }
}

// The mouth trigger aims at the current character's mouth.
TEST_F(DistanceTriggerTest, TheMouthTriggerTakesTheCharactersMouth) {
    SpawnCurrent();
    RunFrame();
    engine::GameObject* object = Create("MouthTrigger");
    auto* trigger = object->AddComponent<Game::TobbleModule::DistanceTriggers::TobbleMouthDistanceTrigger>();
    // Written before the frame that starts the component; target A is left for the trigger to fill
    // in.
    trigger->useX = trigger->useY = true;
    trigger->maxDistance = 1.0f;
    RunFrame();
    auto* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    auto* face = data->tobbleFaceDataComponent.Get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(trigger->targetA.Get(), face->tobbleMouth.Get());
}

}  // namespace
}  // namespace TobbleTests
