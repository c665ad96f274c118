/*
 * Exercises small weapon components one at a time, each placed on bare objects and driven by
 * direct calls and stepped frames. Outcomes are read from the objects' own state, from a counting
 * arena service, or from the log that Calls fills when an event reaches it. Frames matter to the
 * order of calls: a destruction is checked only after a following frame, and delays advance by the
 * frame lengths given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/LimitedItemsLauncher.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ArenaActivators.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ChildActivator.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/DestroyEvent.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::WeaponActivators;

// The arena's emitter counts, the one neighbour these components reach.
class CountingArenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    int CurrentArenaId() const override { return 0; }
    void RegisterSoundEmitter(Game::Arenas::ArenaSoundType) override { ++emitters; }
    void UnregisterSoundEmitter(Game::Arenas::ArenaSoundType) override { --emitters; }
    // Registrations minus removals, so a double registration shows as one too many and a double
    // removal as one too few.
    int emitters = 0;
};

// A component, so that events can bind to it through an engine::Ref. Each handler appends its own
// number, which makes the log show both which handlers ran and in what order.
class Calls final : public engine::ComponentT<Calls> {
public:
    void One() { log.push_back(1); }
    void Two() { log.push_back(2); }
    void Three() { log.push_back(3); }
    void Hit() { log.push_back(0); }
    std::vector<int> log;
};

class SmallComponentsTest : public TobbleTests::AnimationTest {
protected:
    void TearDown() override {
        // The dispatcher is reached statically, so anything a test leaves in it would carry over
        // into the next one.
        Modules::General::Ioc::EventDispatcher::Reset();
        AnimationTest::TearDown();
    }
};

TEST_F(SmallComponentsTest, TheChildSwitchShowsOneChildAndIgnoresBadIndicesAndTheDisabledState) {
    engine::GameObject* parent = Create("Pieces");
    for (const char* name : {"A", "B", "C"}) {
        Create(name, &parent->GetTransform());
    }
    auto* children = parent->AddComponent<ChildActivator>();
    // One entry per child in sibling order: the name if its own active flag is set, otherwise a
    // dash. "-B-" therefore means that only index 1 is on.
    auto shown = [&] {
        std::string names;
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::GameObject& child = parent->GetTransform().GetChild(i)->GetGameObject();
            names += child.ActiveSelf() ? child.Name() : "-";
        }
        return names;
    };
    children->SetCurrentActiveChildIndex(1);
    EXPECT_EQ(shown(), "-B-");
    children->SetCurrentActiveChildIndex(3);  // the child count
    EXPECT_EQ(shown(), "-B-");
    EXPECT_EQ(children->CurrentActiveChildIndex(), 1);
    // Unlike 3, -1 is accepted and hides every child, B included.
    children->SetCurrentActiveChildIndex(-1);
    EXPECT_EQ(shown(), "---");
    children->SetEnabled(false);
    // Index 0 is valid, so only the disabled state can keep A hidden here.
    children->SetCurrentActiveChildIndex(0);
    EXPECT_EQ(shown(), "---");
}

TEST_F(SmallComponentsTest, ADestroyListenerHearsOnlyItsReasonsAndDestroysAfterItsDelay) {
    engine::GameObject* doll = Create("Doll");
    auto* listener = doll->AddComponent<DestroyOnEvent>();
    listener->destroyObj = &doll->GetTransform();
    listener->destroyReasons = {DestroyReason::Necromancy};
    listener->delay = 2.0f;
    // Turns false once the doll is destroyed, where the raw pointer would dangle.
    engine::Ref<engine::GameObject> alive(doll);
    auto* sender = Create("Sender")->AddComponent<DestroyEvent>();
    sender->destroyReason = DestroyReason::MatryoshkaEnd;
    sender->SendDestroyEvent();
    // 12 frames of 0.25 s make 3 s, longer than the 2 s delay, so a wrongly matched reason would
    // already have destroyed the doll.
    Frames(12, 0.25);
    ASSERT_TRUE(alive);
    sender->destroyReason = DestroyReason::Necromancy;
    sender->SendDestroyEvent();
    Frames(7, 0.25);
    EXPECT_TRUE(alive) << "1.75 s";
    Frame(0.25);
    EXPECT_FALSE(alive) << "2 s";
}

TEST_F(SmallComponentsTest, TwoFireEmittersCountOnceEachUntilBothAreDisabled) {
    // The test keeps its own pointer to read the count while the components reach the same object
    // through Services.
    auto arenas = std::make_shared<CountingArenas>();
    Modules::General::Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService,
                                                       CountingArenas>(arenas);
    std::vector<engine::GameObject*> fires;
    for (const char* name : {"Fire1", "Fire2"}) {
        engine::GameObject* fire = Create(name);
        // Inactive while the component is added, so that its sound type is set before activation
        // registers it.
        fire->SetActive(false);
        fire->AddComponent<ArenaSoundActivator>()->soundType = Game::Arenas::ArenaSoundType::Fire;
        fire->SetActive(true);
        fires.push_back(fire);
    }
    EXPECT_EQ(arenas->emitters, 2);
    fires[0]->GetComponent<ArenaSoundActivator>()->RegisterSoundEmitter();  // never twice
    EXPECT_EQ(arenas->emitters, 2);
    fires[0]->SetActive(false);
    EXPECT_EQ(arenas->emitters, 1);
    // The first fire has already unregistered when it was deactivated, so its destruction must not
    // count again. Only the second, still active, takes the count from 1 to 0; a repeated removal
    // would end at -1.
    engine::Object::Destroy(fires[0]);
    engine::Object::Destroy(fires[1]);
    Frame(0.0);
    EXPECT_EQ(arenas->emitters, 0);
}

TEST_F(SmallComponentsTest, ACapOfThreeDestroysTheOldestWhenTheFourthIsLaunched) {
    engine::GameObject* weapon = Create("Launcher");
    auto* launcher = weapon->AddComponent<Game::Weapons::Controls::Spawn::WeaponItemsLauncherFromTouch>();
    auto* cap = weapon->AddComponent<Game::Weapons::Controls::Spawn::LimitedItemsLauncher>();
    cap->maxSpawnedItemsCount = 3;
    Frame(0.0);  // starts and listens
    std::vector<engine::Ref<engine::GameObject>> items;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* item = Create(("Item" + std::to_string(i)).c_str());
        items.emplace_back(item);
        // Raising the spawn event by hand stands in for a real launch. The fourth item exceeds the
        // cap of 3, so Item0, the oldest, goes.
        launcher->onItemSpawn.Invoke(item);
    }
    Frame(0.0);
    EXPECT_FALSE(items[0]);
    EXPECT_TRUE(items[1] && items[2] && items[3]);
    engine::Object::Destroy(
        items[1].Get());  // gone elsewhere: keeps its place, destroying it again is nothing
    Frame(0.0);
    // The queue holds Item1, Item2 and Item3, the first already destroyed. Item4 pushes out that
    // dead entry, so Item2 survives and three remain: Item2, Item3, Item4.
    launcher->onItemSpawn.Invoke(Create("Item4"));
    Frame(0.0);
    EXPECT_TRUE(items[2] && items[3]);
    EXPECT_EQ(cap->QueuedCount(), 3u);
}

TEST_F(SmallComponentsTest, TheRotationCheckFiresOnlyWhenTheBodyPassesBelowTheAngle) {
    struct Case {
        float from, to;
        bool fires;
    };
    // Around an angle of 0, 10 to -5 crosses downwards and fires; -5 to -10 was already below, and
    // -5 to 10 crosses upwards.
    for (const Case& c : {Case{10, -5, true}, Case{-5, -10, false}, Case{-5, 10, false}}) {
        engine::GameObject* object = Create("Body");
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        auto* calls = object->AddComponent<Calls>();
        auto* check = object->AddComponent<EventOnRigidbodyRotationValueCheck>();
        check->checkedAngle = 0.0f;
        check->OnCheckTrigger.AddBound(engine::Ref<Calls>(calls), &Calls::Hit);
        body->SetRotation(c.from);
        // The first call gives the check its starting rotation, the second the one to compare.
        // Starting below the angle must not fire by itself, as the two -5 cases show.
        check->StartChecking(*body);
        body->SetRotation(c.to);
        check->StartChecking(*body);
        EXPECT_EQ(!calls->log.empty(), c.fires) << c.from << " -> " << c.to;
    }
}

TEST_F(SmallComponentsTest, TheQueueSenderRaisesItsEventsInTurn) {
    engine::GameObject* object = Create("Sequence");
    auto* calls = object->AddComponent<Calls>();
    auto* sender = object->AddComponent<EventsQueueSender>();
    sender->EventsQueue.resize(3);
    sender->EventsQueue[0].AddBound(engine::Ref<Calls>(calls), &Calls::One);
    sender->EventsQueue[1].AddBound(engine::Ref<Calls>(calls), &Calls::Two);
    sender->EventsQueue[2].AddBound(engine::Ref<Calls>(calls), &Calls::Three);
    Frame(0.0);
    // Each send raises one event and moves on; after the third it wraps, so five sends log 1, 2,
    // 3, 1, 2.
    for (int i = 0; i < 5; ++i) {
        sender->SendEvent();
    }
    EXPECT_EQ(calls->log, (std::vector<int>{1, 2, 3, 1, 2}));
}

}  // namespace
}  // namespace WeaponTests
