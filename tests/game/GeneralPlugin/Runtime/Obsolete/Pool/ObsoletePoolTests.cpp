/*
 * Exercises the object pool, its manager and the clone helper inside a test scene. The fixture
 * makes one template, "Shell", carrying a Listener, and the instances made from it carry listeners
 * of their own, so Heard shows the life of a single instance. Pools are reached in two ways: built
 * by hand and filled when a frame runs, or made on demand by Clone and looked up through the
 * manager by template.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/IPoolCallback.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPoolHelper.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolableObjectInfo.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using namespace Modules::General::Obsolete;
namespace Internal = Modules::General::HelperClasses::InternalSingleton;

class Listener : public engine::ComponentT<Listener>, public IPoolCallback {
public:
    std::vector<const char*> heard;
    void OnCreateFromPool() override { heard.push_back("create"); }
    void OnReturnToPool() override { heard.push_back("return"); }
    void OnPop() override { heard.push_back("pop"); }
    void OnPush() override { heard.push_back("push"); }
};

class ObsoletePoolTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        engine::Application::SetDebugBuild(true);
        shell = Create("Shell");
        shell->AddComponent<Listener>();
    }
    void TearDown() override {
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    // A null object or one without a Listener gives an empty list, so a failed Pop shows up as a
    // mismatch in the comparison and not as a crash.
    static std::vector<const char*> Heard(const GameObject* object) {
        const auto* listener = object != nullptr ? object->GetComponent<Listener>() : nullptr;
        return listener != nullptr ? listener->heard : std::vector<const char*>{};
    }

    GameObject* shell = nullptr;
};

TEST_F(ObsoletePoolTest, PreparedPoolHoldsIdleInstancesAndPopsThemLastInFirstOut) {
    GameObject* holder = Create("ShellPool");
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->template_ = shell;
    pool->preInstantiateCount = 3;
    // The template and the count are set only after AddComponent, so the filling must wait for
    // this frame; both fields have to be in place before it.
    RunFrame();
    ASSERT_EQ(pool->GetObjectsCount(), 3);
    std::vector<GameObject*> pushed;
    for (engine::Transform* child : holder->GetTransform().Children()) {
        pushed.push_back(&child->GetGameObject());
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
        EXPECT_EQ(child->Position(), ObjectPool::POOL_POSITION);
        EXPECT_EQ(child->GetGameObject().Name(), "Shell");
    }
    ASSERT_EQ(pushed.size(), 3u);
    // An instance that was never lent has still heard a return and a push, because filling the
    // pool goes through the same callbacks as giving an object back.
    EXPECT_EQ(Heard(pushed[0]), (std::vector<const char*>{"return", "push"}));

    GameObject* popped = pool->Pop();
    // The children stand in the order they were pushed, so the last one, index 2, comes out first,
    // followed by 1 and 0.
    EXPECT_EQ(popped, pushed[2]);
    EXPECT_TRUE(popped->ActiveSelf());
    EXPECT_EQ(Heard(popped), (std::vector<const char*>{"return", "push", "create", "pop"}));
    EXPECT_EQ(pool->Pop(), pushed[1]);
    EXPECT_EQ(pool->Pop(), pushed[0]);
    EXPECT_EQ(pool->Pop(), nullptr);  // may not grow
    EXPECT_EQ(pool->currentCount, 0);
}

TEST_F(ObsoletePoolTest, PushingAnIdleInstanceAgainIsIgnored) {
    GameObject* clone = ObjectPoolHelper::Clone(shell, true);
    ObjectPool* pool = PoolManager::Instance()->FindPool(shell);
    ASSERT_NE(pool, nullptr);
    // The first return makes the clone idle. The second return and the direct Push both find it
    // idle already, so the count stays at 1 instead of reaching 3.
    ObjectPoolHelper::ReturnToPool(clone);
    ObjectPoolHelper::ReturnToPool(clone);
    pool->Push(clone);
    EXPECT_EQ(pool->GetObjectsCount(), 1);
    EXPECT_EQ(pool->Pop(), clone);
    EXPECT_NE(pool->Pop(), clone);  // the pool grows rather than lending the same one twice
}

TEST_F(ObsoletePoolTest, CloneMakesPlainCopiesOrAPoolOnDemand) {
    GameObject* plain = ObjectPoolHelper::Clone(shell, false);
    EXPECT_EQ(plain->Name(), "Shell");
    EXPECT_EQ(plain->GetComponent<PoolableObjectInfo>(), nullptr);
    // A plain copy must leave no manager behind, so the check uses the lookup that can report that
    // there is none.
    EXPECT_EQ(PoolManager::InstanceIfExist(), nullptr);

    int actions = 0;
    GameObject* pooled = ObjectPoolHelper::Clone(shell, true, [&actions](GameObject*) { ++actions; });
    EXPECT_EQ(actions, 1);
    PoolManager* manager = PoolManager::Instance();
    ObjectPool* pool = manager->FindPool(shell);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject().Name(), "ShellPool");
    EXPECT_EQ(pool->GetTransform().Parent(), &manager->GetTransform());
    ObjectPoolHelper::ReturnToPool(pooled);
    // The returned instance is lent again before a new one is made, and the second pooled Clone
    // reuses the pool of the first, which leaves one pool in the manager.
    EXPECT_EQ(ObjectPoolHelper::Clone(shell, true), pooled);
    EXPECT_EQ(manager->Pools().size(), 1u);

    // The Ref can still be tested after its object is gone, which a raw pointer could not. An
    // object that came from no pool is destroyed on return, and the check waits for the frame to
    // pass.
    engine::Ref<GameObject> stray = Create("Stray");
    ObjectPoolHelper::ReturnToPool(stray.Get());
    RunFrame();
    EXPECT_FALSE(stray);
}

TEST_F(ObsoletePoolTest, ManagerReportsDuplicateAndTemplatelessPools) {
    GameObject* root = Create("PoolManager");
    // The root stays inactive while the pools and their templates are put in place, so the manager
    // meets all three at once when SetActive(true) wakes it.
    root->SetActive(false);
    auto* manager = root->AddComponent<PoolManager>();
    ObjectPool* pools[3];
    for (int i = 0; i < 3; ++i) {
        pools[i] = Create("Pool" + std::to_string(i), &root->GetTransform())->AddComponent<ObjectPool>();
    }
    pools[0]->template_ = shell;
    pools[1]->template_ = shell;
    root->SetActive(true);

    // The faulty pools are reported but still listed. For a template used twice, the lookup gives
    // the first pool.
    EXPECT_EQ(manager->Pools().size(), 3u);
    EXPECT_EQ(manager->FindPool(shell), pools[0]);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Duplicate : Shell"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Template is missing in the pool Pool2"));
    EXPECT_EQ(pools[2]->Pop(), nullptr);  // may not grow, so the missing template is not noticed
    // With growth allowed, the empty pool has to make an instance, and only then does the missing
    // template raise the exception.
    pools[2]->autoExtend = true;
    EXPECT_THROW(pools[2]->Pop(), engine::InvalidOperationException);
}

}  // namespace
