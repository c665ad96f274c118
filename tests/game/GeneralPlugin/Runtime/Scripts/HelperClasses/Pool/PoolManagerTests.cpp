/*
 * Exercises pools that lend out copies of a template and take them back. The manager keeps pools
 * by name and owns two anchors: lent instances sit under the active one, returned instances under
 * the inactive one. Most tests take from the fixture's pool, return or destroy the instances, and
 * then check identity, parent, creation count and restore calls. The clearing tests run a frame
 * before asking whether an object is still alive.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/IPoolRestorable.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Modules::General::HelperClasses::IPoolRestorable;
using Modules::General::HelperClasses::Pool;
using Modules::General::HelperClasses::PoolManager;

// Counts the pool's restore calls on its object.
class Resettable : public engine::ComponentT<Resettable>, public IPoolRestorable {
public:
    int restored = 0;
    void Restore() override { ++restored; }
};

class PoolTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        bullet = Create("Bullet");
        bullet->AddComponent<Resettable>();
        // The child carries the component too, which lets a test show that a return calls Restore
        // on the instance itself and not on its children.
        Create("Child", &bullet->GetTransform())->AddComponent<Resettable>();
        pool = PoolManager::Instance().MakePool("Bullets");
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the pool pointer goes first, then the game state, then the
        // scene.
        pool.reset();
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    // Answers -1 for a missing object or component, so that case cannot be mistaken for an
    // instance with 0 restore calls.
    static int Restores(const GameObject* object) {
        const auto* resettable = object != nullptr ? object->GetComponent<Resettable>() : nullptr;
        return resettable != nullptr ? resettable->restored : -1;
    }
    static std::string NameOf(const engine::Transform* transform) {
        return transform != nullptr ? transform->GetGameObject().Name() : "<none>";
    }
    static const engine::Transform* ParentOf(const engine::Transform* transform) {
        return transform != nullptr ? transform->Parent() : nullptr;
    }
    static bool ActiveSelf(const engine::Transform* transform) {
        return transform != nullptr && transform->GetGameObject().ActiveSelf();
    }

    GameObject* bullet = nullptr;
    std::shared_ptr<Pool> pool;
};

TEST_F(PoolTest, ManagerBuildsItsAnchors) {
    PoolManager& manager = PoolManager::Instance();
    EXPECT_EQ(NameOf(manager.WorkAnchor()), "Work");
    EXPECT_EQ(NameOf(manager.IdleAnchor()), "Idle");
    EXPECT_EQ(NameOf(ParentOf(manager.WorkAnchor())), "PoolManager");
    EXPECT_TRUE(ActiveSelf(manager.WorkAnchor()));
    EXPECT_FALSE(ActiveSelf(manager.IdleAnchor()));
    // The default pool is registered under the name "Pool". Asking MakePool for a name in use
    // gives the existing pool, whereas GetPool gives null for an unknown name and creates nothing.
    auto defaultPool = manager.Pool();
    EXPECT_EQ(manager.GetPool("Pool"), defaultPool);
    EXPECT_EQ(manager.MakePool("Bullets"), pool);
    EXPECT_EQ(manager.GetPool("Nothing"), nullptr);
}

TEST_F(PoolTest, InstancesCycleThroughTheAnchorsAndAreReusedInReturnOrder) {
    PoolManager& manager = PoolManager::Instance();
    GameObject* a = pool->TakeSceneObject(bullet);
    GameObject* b = pool->TakeSceneObject(bullet);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(pool->CreatedCount(), 2);
    EXPECT_EQ(a->GetTransform().Parent(), manager.WorkAnchor());
    EXPECT_TRUE(a->ActiveInHierarchy());

    a->GetTransform().SetPosition(Vector3(3.0f, 4.0f, 0.0f));
    // b goes back before a, so b must come out first below: the idle instances form a queue, not a
    // stack. The creation count stays at 2 because both are reused.
    EXPECT_TRUE(pool->Restore(b));
    EXPECT_TRUE(pool->Restore(a));
    EXPECT_EQ(a->GetTransform().Parent(), manager.IdleAnchor());
    EXPECT_FALSE(a->ActiveInHierarchy());
    // Changing the parent from the work anchor to the idle one keeps the world position.
    EXPECT_EQ(a->GetTransform().Position(), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(Restores(a), 1);
    EXPECT_EQ(Restores(&a->GetTransform().GetChild(0)->GetGameObject()), 0);

    EXPECT_EQ(pool->TakeSceneObject(bullet), b);
    EXPECT_EQ(pool->TakeSceneObject(bullet), a);
    EXPECT_EQ(pool->CreatedCount(), 2);
}

TEST_F(PoolTest, SecondReturnAndForeignObjectsChangeNothing) {
    GameObject* a = pool->TakeSceneObject(bullet);
    EXPECT_TRUE(pool->Restore(a));
    // A second return still answers true but has no effect: Restore ran once, and the instance is
    // not queued twice. If it were, the two takes below would both give a, and two users would
    // share one object.
    EXPECT_TRUE(pool->Restore(a));
    EXPECT_EQ(Restores(a), 1);
    EXPECT_EQ(pool->TakeSceneObject(bullet), a);
    EXPECT_NE(pool->TakeSceneObject(bullet), a);

    GameObject* stranger = Create("Stranger");
    // The pool did not create this object, so it answers false and leaves its parent alone.
    EXPECT_FALSE(pool->Restore(stranger));
    EXPECT_EQ(stranger->GetTransform().Parent(), nullptr);
}

TEST_F(PoolTest, RestoreComponentsCanBeSwitchedOff) {
    pool->SetRestoreComponentsForObject(bullet, false);
    GameObject* a = pool->TakeSceneObject(bullet);
    pool->Restore(a);
    EXPECT_EQ(Restores(a), 0);
    // With both flags true this also overrides the setting made for the template above, so the
    // next return is counted.
    pool->SetRestoreComponentsByDefault(true, true);
    a = pool->TakeSceneObject(bullet);
    pool->Restore(a);
    EXPECT_EQ(Restores(a), 1);
}

TEST_F(PoolTest, ClearKeepsPoolsThatStillLendInstances) {
    // Held through Ref because the instances are destroyed during the test; the reference then
    // tests as false, where a raw pointer would dangle.
    Ref<GameObject> idle = pool->TakeSceneObject(bullet);
    Ref<GameObject> working = pool->TakeSceneObject(bullet);
    pool->Restore(idle.Get());

    // With false only idle instances are destroyed. One of the two is still lent out, so the count
    // falls to 1 and the pool keeps its name in the registry.
    PoolManager::Instance().ClearPool("Bullets", false);
    RunFrame();
    EXPECT_FALSE(idle);
    EXPECT_TRUE(working);
    EXPECT_EQ(pool->CreatedCount(), 1);
    EXPECT_EQ(PoolManager::Instance().GetPool("Bullets"), pool);
    EXPECT_TRUE(pool->Restore(working.Get()));

    // With true nothing is spared: the last instance and its group go, and the name is freed.
    PoolManager::Instance().ClearPool("Bullets", true);
    RunFrame();
    EXPECT_FALSE(working);
    EXPECT_EQ(pool->CreatedCount(), 0);
    EXPECT_EQ(pool->GroupCount(), 0u);
    EXPECT_EQ(PoolManager::Instance().GetPool("Bullets"), nullptr);
    // The fixture still holds the old pool, so its address cannot be reused and the comparison
    // does show that a new pool was made.
    EXPECT_NE(PoolManager::Instance().MakePool("Bullets"), pool);

    // Unknown names are ignored.
    PoolManager::Instance().ClearPool("Nothing", true);
    PoolManager::Instance().ClearGroup("Nothing", bullet, true);
}

TEST_F(PoolTest, ClearingTheDefaultPoolKeepsThePoolObject) {
    PoolManager& manager = PoolManager::Instance();
    const std::shared_ptr<Pool> defaultPool = manager.Pool();
    Ref<GameObject> idle = defaultPool->TakeSceneObject(bullet);
    defaultPool->Restore(idle.Get());

    manager.ClearPool("Pool", true);
    RunFrame();
    EXPECT_FALSE(idle);
    // Out of the registry, yet Pool() goes on answering the one default pool, which still works.
    EXPECT_EQ(manager.GetPool("Pool"), nullptr);
    EXPECT_EQ(manager.Pool(), defaultPool);
    GameObject* again = manager.Pool()->TakeSceneObject(bullet);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(defaultPool->Restore(again));
    // The instance destroyed by the clearing no longer counts, which leaves the one taken
    // afterwards.
    EXPECT_EQ(defaultPool->CreatedCount(), 1);
}

TEST_F(PoolTest, ClearWithWorkListDestroysEverythingAndReportsEmpty) {
    Ref<GameObject> a = pool->TakeSceneObject(bullet);
    pool->TakeSceneObject(bullet);
    // The answer true means that the pool is empty afterwards, lent instances included.
    EXPECT_TRUE(pool->Clear(true));
    RunFrame();
    EXPECT_FALSE(a);
    EXPECT_EQ(pool->CreatedCount(), 0);
    // The instance is gone by now, and returning it is answered with false.
    EXPECT_FALSE(pool->Restore(a.Get()));
}

TEST_F(PoolTest, IdleInstanceDestroyedElsewhereIsNotHandedOut) {
    GameObject* a = pool->TakeSceneObject(bullet);
    pool->Restore(a);
    // Destroyed behind the pool's back while waiting in the idle queue. The next take has to pass
    // over the dead entry and create a new instance, and the count stays at 1 because the dead one
    // is dropped from it.
    engine::Object::DestroyImmediate(a);
    GameObject* b = pool->TakeSceneObject(bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(pool->CreatedCount(), 1);
}

TEST_F(PoolTest, TemplateIsSetOnceAndAMissingTemplateYieldsNothing) {
    auto& group = pool->GetUnitGroup(bullet);
    // The group already got bullet as its template from GetUnitGroup, so this attempt is logged as
    // an error and changes nothing.
    group.SetTemplate(Create("Other"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "You can't reset the template!"));
    EXPECT_EQ(group.Template(), bullet);

    GameObject* doomed = Create("Doomed");
    auto& orphan = pool->GetUnitGroup(doomed);
    // The group outlives its template. Taking from it then gives null, whereas a null template
    // passed to GetUnitGroup throws.
    engine::Object::DestroyImmediate(doomed);
    EXPECT_EQ(orphan.TakeUnit<GameObject>(), nullptr);
    EXPECT_THROW(pool->GetUnitGroup(static_cast<GameObject*>(nullptr)), engine::NullReferenceException);
}

TEST_F(PoolTest, ComponentAndPlainPoolsHandOutTheirTypes) {
    // The template is given as an object, but the result is the component on the copy. Restore
    // accepts that component, and the next take gives the same one again.
    Resettable* first = pool->TakeObject<Resettable>(bullet);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(&first->GetGameObject(), bullet);
    EXPECT_TRUE(pool->Restore(first));
    EXPECT_EQ(pool->TakeObject<Resettable>(bullet), first);

    struct Shell {
        int hits = 0;
    };
    // For a plain type the address of this variable names the group, not its value. Being static,
    // the variable keeps a valid address for longer than the pool lives.
    static const int key = 0;
    Shell* shell = pool->TakeObject<Shell>(&key);
    shell->hits = 3;
    EXPECT_TRUE(pool->Restore(shell));
    EXPECT_EQ(pool->TakeObject<Shell>(&key), shell);
}

}  // namespace
