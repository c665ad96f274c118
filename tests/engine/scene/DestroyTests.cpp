#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::SceneFixture;
using Hooks = std::vector<std::string>;

// Destroys its target in Update, then keeps using it in the same call, as game code does.
class Killer : public ComponentT<Killer> {
public:
    void Update() override {
        if (!target) {
            return;
        }
        Object::Destroy(target);
        Object::Destroy(target);  // harmless
        aliveAfterDestroy = static_cast<bool>(target);
        doomedAfterDestroy = target->IsBeingDestroyed();
        nameAfterDestroy = target->Name();
        target = nullptr;
    }
    Ref<GameObject> target;
    bool aliveAfterDestroy = false;
    bool doomedAfterDestroy = false;
    std::string nameAfterDestroy;
};

// Reads its target in LateUpdate: the handle must still be live in the frame of the Destroy.
class Watcher : public ComponentT<Watcher> {
public:
    void LateUpdate() override { seenInLateUpdate = static_cast<bool>(target); }
    Ref<GameObject> target;
    bool seenInLateUpdate = false;
};

class DestroyTest : public SceneFixture {};

TEST_F(DestroyTest, TakesEffectAtEndOfFrameWithHandlesLiveUntilThen) {
    GameObject* victim = GameObject::Create("Victim");
    Ref<GameObject> victimRef = victim;
    Ref<Transform> transformRef = &victim->GetTransform();
    Ref<GameObject> child = GameObject::Create("Child", &victim->GetTransform());
    auto* victimRecorder = victim->AddComponent<Recorder>();
    victimRecorder->frames = true;
    Ref<Recorder> recorderRef = victimRecorder;
    RunFrame();

    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    killer->target = victimRef;
    watcher->target = victimRef;
    Journal().clear();
    RunFrame();

    EXPECT_TRUE(killer->aliveAfterDestroy);
    EXPECT_TRUE(killer->doomedAfterDestroy);
    EXPECT_EQ(killer->nameAfterDestroy, "Victim");
    EXPECT_TRUE(watcher->seenInLateUpdate);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(recorderRef == nullptr);
    // The victim updated before the killer ran (started first); nothing more after the Destroy.
    EXPECT_EQ(Journal(),
              (Hooks{"Victim.FixedUpdate", "Victim.Update", "Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_THROW((void)victimRef->Name(), NullReferenceException);
    Object::Destroy(victimRef);  // destroying a gone object is harmless
    RunFrame();
}

TEST_F(DestroyTest, DelayCountsScaledGameTime) {
    Ref<GameObject> doomed = GameObject::Create("Doomed");
    Object::Destroy(doomed, 0.1f);
    RunFrames(4);  // 0.08 s
    EXPECT_TRUE(doomed);
    EXPECT_FALSE(doomed->IsBeingDestroyed());
    Time::SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_TRUE(doomed) << "paused game time holds the delay";
    Time::SetTimeScale(1.0f);
    RunFrame();
    EXPECT_FALSE(doomed);
}

// Unregisters from a list that its owner is walking, as destroy hooks do.
class ListMember : public ComponentT<ListMember> {
public:
    void OnDestroy() override {
        std::erase(*list, Ref<ListMember>(this));
        if (alsoDestroy) {
            Object::Destroy(alsoDestroy);
        }
    }
    std::vector<Ref<ListMember>>* list = nullptr;
    Ref<GameObject> alsoDestroy;
};

TEST_F(DestroyTest, DestroyFromDestroyHookCompletesInSameFrame) {
    std::vector<Ref<ListMember>> members;
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    ListMember* firstMember = first->AddComponent<ListMember>();
    ListMember* secondMember = second->AddComponent<ListMember>();
    for (ListMember* member : {firstMember, secondMember}) {
        member->list = &members;
        members.emplace_back(member);
    }
    firstMember->alsoDestroy = second;
    Ref<GameObject> secondRef = second;
    Object::Destroy(first);
    RunFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(members.empty());
}

TEST_F(DestroyTest, DestroyImmediateRunsHooksAtOnce) {
    Journal().clear();
    GameObject* object = GameObject::Create("Now");
    object->AddComponent<Recorder>();
    Ref<GameObject> ref = object;
    Object::DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Hooks{"Now.Awake", "Now.OnEnable", "Now.OnDisable", "Now.OnDestroy"}));
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
    GameObject* object = GameObject::Create("Keep");
    Object::Destroy(&object->GetTransform());
    Object::DestroyImmediate(&object->GetTransform());
    RunFrame();
    EXPECT_TRUE(Ref<GameObject>(object));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "transform"));
}

TEST_F(DestroyTest, ChildMovedOutOfDyingParentSurvivesAndUpdates) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* recorder = child->AddComponent<Recorder>();
    recorder->frames = true;
    RunFrame();
    Object::Destroy(parent);
    EXPECT_TRUE(child->IsBeingDestroyed());
    child->GetTransform().SetParent(nullptr);
    EXPECT_FALSE(child->IsBeingDestroyed());
    Journal().clear();
    RunFrame();
    Ref<GameObject> childRef = child;
    EXPECT_TRUE(childRef);
    EXPECT_EQ(Journal(), (Hooks{"Child.FixedUpdate", "Child.Update", "Child.LateUpdate"}));
}

}  // namespace
}  // namespace engine
