#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/async/Tweens.h"
#include "engine/base/Fnv1a.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

// Counts the hooks of each probe by name, in storage that outlives the engines.
struct HookCounts {
    std::map<std::string, int> destroyed;
    std::map<std::string, int> disabled;
    int routineSteps = 0;
};

class Probe : public ComponentT<Probe> {
public:
    HookCounts* counts = nullptr;
    void OnDisable() override { ++counts->disabled[GetGameObject().Name()]; }
    void OnDestroy() override { ++counts->destroyed[GetGameObject().Name()]; }
};

// Makes a new probe from its own OnDestroy: an object born during the engine's teardown.
class Spawner : public ComponentT<Spawner> {
public:
    HookCounts* counts = nullptr;
    void OnDestroy() override {
        GameObject::Create("born in teardown")->AddComponent<Probe>()->counts = counts;
    }
};

Routine Ticking(HookCounts& counts) {
    for (;;) {
        ++counts.routineSteps;
        co_await WaitForNextFrame();
    }
}

Rigidbody2D* Body(const std::string& name, Vector2 at, bool ball, HookCounts* counts) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition({at.x, at.y, 0.0f});
    auto* body = object->AddComponent<Rigidbody2D>();
    if (ball) {
        object->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
    } else {
        object->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
    }
    if (counts != nullptr) {
        object->AddComponent<Probe>()->counts = counts;
    }
    return body;
}

// A hinged chain swinging into a pile, a tween pushing a ball and a routine ticking: a bit of every
// module that keeps state. Returns the bodies.
std::vector<Rigidbody2D*> BuildScene(HookCounts* counts) {
    Time::UseManualRealtime(true);
    SceneManager::CreateScene("Game");
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider2D>()->SetSize({30.0f, 1.0f});
    std::vector<Rigidbody2D*> bodies;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        Rigidbody2D* link =
            Body("Link" + std::to_string(i), {1.0f + static_cast<float>(i), 6.0f}, false, counts);
        auto* hinge = link->GetGameObject().AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-0.5f, 0.0f});
        hinge->SetConnectedBody(previous);
        previous = link;
        bodies.push_back(link);
    }
    for (int i = 0; i < 8; ++i) {
        const float x = -3.0f + static_cast<float>(i % 4) * 1.2f;
        const float y = 0.5f + static_cast<float>(i / 4) * 1.1f;
        bodies.push_back(Body("Pile" + std::to_string(i), {x, y}, i % 2 == 0, counts));
    }
    GameObject* mover = GameObject::Create("Mover");
    mover->GetTransform().SetPosition({-6.0f, 3.0f, 0.0f});
    Tweens::Move(&mover->GetTransform(), {6.0f, 3.0f, 0.0f}, 2.0f);
    if (counts != nullptr) {
        auto* probe = mover->AddComponent<Probe>();
        probe->counts = counts;
        Routines::Start(probe, Ticking(*counts));
        mover->AddComponent<Spawner>()->counts = counts;
    }
    return bodies;
}

std::uint64_t HashTransforms(const std::vector<Rigidbody2D*>& bodies) {
    Fnv1a hash;
    for (const Rigidbody2D* body : bodies) {
        const Vector3 p = body->GetTransform().Position();
        const Quaternion q = body->GetTransform().Rotation();
        for (float value : {p.x, p.y, q.z, q.w}) {
            hash.AddBits(value);
        }
    }
    return hash.Value();
}

std::uint64_t RunSceneInItsOwnEngine() {
    Engine engine;
    const std::vector<Rigidbody2D*> bodies = BuildScene(nullptr);
    FrameDriver::RunFrames(300, 0.02);
    return HashTransforms(bodies);
}

TEST(EngineTest, TwoEnginesOneAfterTheOtherStepTheSameScene) {
    const std::uint64_t first = RunSceneInItsOwnEngine();
    const std::uint64_t second = RunSceneInItsOwnEngine();
    EXPECT_EQ(first, second);
    EXPECT_EQ(RunSceneInItsOwnEngine(), first);
}

TEST(EngineTest, EndingTheEngineDestroysEveryObjectOnceWithItsHooks) {
    HookCounts counts;
    Ref<GameObject> kept;
    Ref<HingeJoint2D> joint;
    {
        Engine engine;
        const std::vector<Rigidbody2D*> bodies = BuildScene(&counts);
        kept = &bodies.front()->GetGameObject();
        joint = bodies.back()->GetGameObject().AddComponent<HingeJoint2D>();
        joint->SetConnectedBody(bodies.front());
        Object::Destroy(&bodies[5]->GetGameObject(), 10.0f);  // still delayed when the engine ends
        FrameDriver::RunFrames(20, 0.02);
        EXPECT_GT(Routines::Count(), 0u);
        EXPECT_EQ(counts.routineSteps, 21);
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(joint);
    // Four links, eight pile bodies, the mover and the object its spawner made in the teardown.
    ASSERT_EQ(counts.destroyed.size(), 14u);
    for (const auto& [name, times] : counts.destroyed) {
        EXPECT_EQ(times, 1) << name;
        EXPECT_EQ(counts.disabled[name], 1) << name;
    }
    EXPECT_EQ(counts.destroyed.count("born in teardown"), 1u);
    EXPECT_EQ(counts.routineSteps, 21);
}

TEST(EngineTest, AnEngineMadeWhileAnotherLivesStandsInForItUntilItEnds) {
    Engine outer;
    SceneManager::CreateScene("Outer");
    Ref<GameObject> outerObject = GameObject::Create("outer");
    Time::SetTimeScale(0.5f);
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(GameObject::Find("outer"), nullptr);
        GameObject::Create("inner");
    }
    EXPECT_EQ(Engine::Current(), &outer);
    EXPECT_TRUE(outerObject);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(GameObject::Find("inner"), nullptr);
}

// Loads the template through the resource cache (as content fields do) and names the copy's child.
std::string ChildOfACopyInItsOwnEngine(const std::string& child) {
    Engine engine;
    SceneManager::CreateScene("Game");
    Templates::Register("Items/Crate",
                        [child](GameObject& root) { GameObject::Create(child, &root.GetTransform()); });
    GameObject* root = Resources::Load<GameObject>("Items/Crate").get();
    EXPECT_EQ(root, Templates::Load("Items/Crate"));
    GameObject* copy = Object::Instantiate(root);
    return copy->GetTransform().ChildCount() == 1 ? copy->GetTransform().GetChild(0)->GetGameObject().Name()
                                                  : "";
}

// The resource cache is process-wide, the templates are the engine's: an engine's end drops the
// cached roots, so the next engine builds and copies its own.
TEST(EngineTest, EnginesInARowInstantiateTheSameTemplateFromTheResourceCache) {
    EXPECT_EQ(ChildOfACopyInItsOwnEngine("first"), "first");
    EXPECT_EQ(ChildOfACopyInItsOwnEngine("second"), "second");
}

class Ticker : public ComponentT<Ticker> {
public:
    void Update() override {}
};

// The time an engine takes to end with `roots` root objects, each with a collider (every other one
// with a body) and a behaviour in the update list.
double TeardownSeconds(int roots) {
    auto engine = std::make_unique<Engine>();
    SceneManager::CreateScene("Game");
    for (int i = 0; i < roots; ++i) {
        GameObject* object = GameObject::Create("Root");
        object->GetTransform().SetPosition(
            {static_cast<float>(i % 100) * 2.0f, static_cast<float>(i / 100) * 2.0f, 0.0f});
        if (i % 2 == 0) {
            object->AddComponent<Rigidbody2D>();
        }
        object->AddComponent<BoxCollider2D>();  // on its own static body without one
        object->AddComponent<Ticker>();
    }
    FrameDriver::RunFrames(1, 0.02);
    const auto start = std::chrono::steady_clock::now();
    engine.reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each root leaves its scene's root list, the update list and the physics registries in O(1), so
// sixteen times the roots take about sixteen times as long (caches make it 24-31 on an idle host);
// the quadratic teardown this replaced (erasing from the root list and the physics registries,
// moving and re-indexing every later entry) grows towards 256 times. The fastest of three runs
// each, taken in turns: a busy host only adds time.
TEST(EngineTest, EndingAnEngineWithManyRootsTakesLinearTime) {
    double small = 1e9;
    double large = 1e9;
    for (int run = 0; run < 3; ++run) {
        small = std::min(small, TeardownSeconds(1000));
        large = std::min(large, TeardownSeconds(16000));
    }
    RecordProperty("teardown_1000_ms", std::to_string(small * 1e3));
    RecordProperty("teardown_16000_ms", std::to_string(large * 1e3));
    EXPECT_LT(large / small, 128.0) << "1,000 roots: " << small * 1e3 << " ms, 16,000 roots: " << large * 1e3
                                    << " ms";
}

}  // namespace
}  // namespace engine
