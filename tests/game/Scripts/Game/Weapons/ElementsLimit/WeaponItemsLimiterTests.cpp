/*
 * Checks how a weapon's limiter bounds the objects that weapon has spawned. A test makes a weapon
 * with MakeLimiter() and then items with Spawn(), the two being matched by their identifier
 * string; each helper runs a frame, because limiters and items do their registering at their
 * start. Results are read from the limiter's static list and from a static destruction count. The
 * cap events are tested apart from this, by calling the updater by hand between changes of the
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiterEvents.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "tests/game/Scripts/Game/Weapons/WeaponTestFixture.h"

namespace WeaponTests {
namespace {

using Game::Weapons::ElementsLimit::WeaponItemsLimiter;
using Game::Weapons::ElementsLimit::WeaponItemsLimiterEvents;
using Game::Weapons::ElementsLimit::WeaponLimitedItem;
using Game::Weapons::Utils::WeaponIdentifier;

// Counts its object's destruction.
class DestroyCounter final : public engine::ComponentT<DestroyCounter> {
public:
    void OnDestroy() override { ++Count(); }
    // Static storage outlives the components, so the total can still be read once the counted
    // objects are gone. It also outlives a test, which is why SetUp() has to zero it.
    static int& Count() {
        static int count = 0;
        return count;
    }
};

// Counts the events of a limiter-events component.
class CapListener final : public engine::ComponentT<CapListener> {
public:
    void Reached() { Log().push_back("CapReached"); }
    void Returned() { Log().push_back("UnderCapReturned"); }
};

class WeaponItemsLimiterTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        DestroyCounter::Count() = 0;
    }

    // A weapon object of the id with a limiter, started.
    WeaponItemsLimiter* MakeLimiter(const std::string& id, int limit, bool block = false) {
        auto* weapon = Create("Weapon " + id);
        weapon->AddComponent<WeaponIdentifier>()->Identifier(id);
        auto* limiter = weapon->AddComponent<WeaponItemsLimiter>();
        // Both settings are in place before the frame below starts the limiter, since a start with
        // an id not yet known fixes the limit for that id.
        limiter->limit = limit;
        limiter->blockOnOverLimit = block;
        Frame();
        return limiter;
    }
    // An object spawned by the weapon, registered at its start.
    engine::Ref<engine::GameObject> Spawn(const std::string& id = "Gun") {
        auto* item = Create("Item");
        item->AddComponent<WeaponIdentifier>()->Identifier(id);
        item->AddComponent<DestroyCounter>();
        item->AddComponent<WeaponLimitedItem>();
        Frame();
        // A Ref tests false once its object is destroyed, so a test can keep it past an eviction
        // where a raw pointer would dangle.
        return engine::Ref<engine::GameObject>(item);
    }
};

TEST_F(WeaponItemsLimiterTest, FullListEvictsTheOldest) {
    MakeLimiter("Gun", 3);
    auto first = Spawn();
    auto second = Spawn();
    auto third = Spawn();
    auto fourth = Spawn();
    Frame();
    EXPECT_FALSE(first);
    // ElementsAre also checks the order: oldest first, with the newcomer at the end.
    EXPECT_THAT(WeaponItemsLimiter::Items(), ::testing::ElementsAre(second.Get(), third.Get(), fourth.Get()));
    EXPECT_EQ(DestroyCounter::Count(), 1);
}

TEST_F(WeaponItemsLimiterTest, BlockingLimiterAnswersAtTheLimitAndAgainBelowIt) {
    auto* limiter = MakeLimiter("Gun", 3, true);
    Spawn();
    auto second = Spawn();
    // Two objects of three leave room. The third makes the answer true, so "passed" already holds
    // when the count equals the limit.
    EXPECT_FALSE(limiter->IsLimitPassed());
    Spawn();
    EXPECT_TRUE(limiter->IsLimitPassed());
    engine::Object::Destroy(second);
    Frame();
    EXPECT_FALSE(limiter->IsLimitPassed());
    // A limiter that does not block never refuses, whatever the model says.
    auto* other = Create("Also Gun");
    // The same id makes both limiters share one list and one limit of 3, so the 1 set below has no
    // effect. Two objects are left after the destruction and the next spawn makes three, which is
    // the limit again for the blocking limiter.
    other->AddComponent<WeaponIdentifier>()->Identifier("Gun");
    auto* lenient = other->AddComponent<WeaponItemsLimiter>();
    lenient->limit = 1;
    Frame();
    Spawn();
    EXPECT_FALSE(lenient->IsLimitPassed());
    EXPECT_TRUE(limiter->IsLimitPassed());
}

TEST_F(WeaponItemsLimiterTest, FirstLimiterDefinesTheModelForTheRunAndEveryStartIsAnnounced) {
    std::vector<std::string> created;
    // The event is static and the listener holds a reference to a local vector, so the listener
    // has to be cleared before the test returns.
    WeaponItemsLimiter::OnLimiterCreated().Add([&](const std::string& id) { created.push_back(id); });
    auto* first = MakeLimiter("Gun", 3);
    Spawn();
    Spawn();
    // The weapon goes away and comes back with a limiter of another limit: the objects still count.
    engine::Object::Destroy(&first->GetGameObject());
    Frame();
    MakeLimiter("Gun", 1);
    // Had the new limit of 1 been taken, one of the two older objects would be over it. The third
    // spawn fits under the kept limit of 3, and the fourth pushes one out.
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 2);
    Spawn();
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 3);
    Spawn();
    Frame();
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 3);
    EXPECT_THAT(created, ::testing::ElementsAre("Gun", "Gun"));
    WeaponItemsLimiter::OnLimiterCreated().Clear();
}

TEST_F(WeaponItemsLimiterTest, ObjectDisabledAndEnabledAgainStaysOutOfTheList) {
    // A limit of 0 sets no bound, so nothing is evicted here.
    MakeLimiter("Gun", 0);
    auto item = Spawn();
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 1);
    item->SetActive(false);
    // Disabling takes the object out, and enabling does not put it back, because registration
    // belongs to the start, which happens once in a component's life.
    item->SetActive(true);
    Frame();
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 0);
}

TEST_F(WeaponItemsLimiterTest, DisablingWithTheWeaponInHandDestroysEachLiveObjectOnce) {
    auto* limiter = MakeLimiter("Gun", 0);
    limiter->destroyItemsWithMe = true;
    auto* weapon = limiter->GetGameObject().AddComponent<TestWeapon>();
    weapon->Initialize("Gun", nullptr);
    // The weapon has to be the active one for its limiter to destroy the items on disabling; the
    // next test leaves this step out and the items survive.
    switcher->SetWeaponAsActive(weapon);
    Spawn();
    auto gone = Spawn();
    Spawn();
    engine::Object::Destroy(gone);
    Frame();
    limiter->SetEnabled(false);
    Frame();
    // One object was destroyed by the test and two by the limiter, so the one already gone is not
    // counted twice.
    EXPECT_EQ(DestroyCounter::Count(), 3);
    EXPECT_EQ(WeaponItemsLimiter::Active(), nullptr);
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 0);
}

TEST_F(WeaponItemsLimiterTest, DisablingAnotherWeaponsLimiterKeepsItsObjects) {
    auto* limiter = MakeLimiter("Gun", 0);
    limiter->destroyItemsWithMe = true;
    Spawn();
    limiter->SetEnabled(false);  // no weapon in hand
    Frame();
    EXPECT_EQ(DestroyCounter::Count(), 0);
    EXPECT_EQ(WeaponItemsLimiter::Active(), limiter);
}

TEST_F(WeaponItemsLimiterTest, ObjectOfAWeaponWithoutModelIsLoggedAtItsStart) {
    MakeLimiter("Gun", 3);
    // No limiter was made for this id, so the object finds no model to join: it is logged and left
    // out of the list.
    Spawn("Unlimited");
    EXPECT_TRUE(log->Contains("Unlimited"));
    EXPECT_EQ(WeaponItemsLimiter::ItemsCount(), 0);
}

TEST_F(WeaponItemsLimiterTest, CapEventsFireOnceOnEachCrossing) {
    MakeLimiter("Gun", 0);
    auto* watcher = Create("Hints");
    auto* listener = watcher->AddComponent<CapListener>();
    auto* events = watcher->AddComponent<WeaponItemsLimiterEvents>();
    events->ItemsCountCap = 2;
    events->OnCapReached.AddBound(engine::Ref<CapListener>(listener), &CapListener::Reached);
    events->OnUnderCapReturned.AddBound(engine::Ref<CapListener>(listener), &CapListener::Returned);
    std::vector<engine::Ref<engine::GameObject>> items;
    auto pass = [] { Common::UpdaterSystem::Updater::Instance().CustomUpdate(0.02f); };
    Take();
    pass();  // 0
    for (int i = 0; i < 3; ++i) {
        items.push_back(Spawn());
        pass();  // 1, 2, 3
    }
    engine::Object::Destroy(items[0]);
    engine::Object::Destroy(items[1]);
    Frame();
    // The count goes 0, 1, 2, 3, 1 against a cap of 2. Reaching 2 fires the first event, 3 repeats
    // nothing, and the drop from 3 straight to 1 fires the second.
    pass();  // 1
    EXPECT_THAT(Take(), ::testing::ElementsAre("CapReached", "UnderCapReturned"));
}

}  // namespace
}  // namespace WeaponTests
