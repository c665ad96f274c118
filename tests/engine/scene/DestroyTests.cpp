/*
 * Checks when destruction takes place and which hooks it runs, for Object::Destroy, which waits
 * for the end of the frame, and for DestroyImmediate, which acts at once. Small components do the
 * destroying, creating and moving from inside their own Update, OnDisable or OnDestroy. The tests
 * step frames by hand and then look at Ref handles, which turn false once their object is gone, or
 * at the hooks noted in one shared journal. A test that reads the journal clears it first, since
 * entries pile up across objects and frames.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
        // This only marks the target. The reads below record that the handle and the name can
        // still be used in the same call.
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
    // Handles to the object, its transform, a child and a component, to show that one Destroy of
    // the root empties them all.
    Ref<GameObject> victimRef = victim;
    Ref<Transform> transformRef = &victim->GetTransform();
    Ref<GameObject> child = GameObject::Create("Child", &victim->GetTransform());
    auto* victimRecorder = victim->AddComponent<Recorder>();
    victimRecorder->frames = true;
    Ref<Recorder> recorderRef = victimRecorder;
    // Gets the victim's Awake, OnEnable and Start over with, so that after the Clear the journal
    // holds only the frame of the Destroy. It also makes the victim start before the killer.
    RunFrame();

    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    killer->target = victimRef;
    watcher->target = victimRef;
    Journal().Clear();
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
    // A handle whose object is gone throws when it is followed, just as a null one would.
    EXPECT_THROW((void)victimRef->Name(), NullReferenceException);
    Object::Destroy(victimRef);  // destroying a gone object is harmless
    RunFrame();
}

TEST_F(DestroyTest, DelayCountsScaledGameTime) {
    Ref<GameObject> doomed = GameObject::Create("Doomed");
    // With frames of 0.02 s the delay ends in the fifth frame that counts: four before the pause
    // make 0.08 s, the ten paused ones add nothing and the one after them makes 0.1 s.
    Object::Destroy(doomed, 0.1f);
    RunFrames(4);  // 0.08 s
    EXPECT_TRUE(doomed);
    // A delayed Destroy does not mark the object until its time has come.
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
        // The handle made from this must still equal the stored one during OnDestroy, or the entry
        // would stay in the list.
        std::erase(*list, Ref<ListMember>(this));
        if (alsoDestroy) {
            // Comes while the end-of-frame destruction is already running, which must therefore
            // take in new requests before it finishes.
            Object::Destroy(alsoDestroy);
        }
    }
    // Belongs to the test and must be set before the member is destroyed, since OnDestroy uses it
    // without a null check.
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
    Journal().Clear();
    GameObject* object = GameObject::Create("Now");
    object->AddComponent<Recorder>();
    Ref<GameObject> ref = object;
    Object::DestroyImmediate(object);
    EXPECT_FALSE(ref);
    // No frame runs in this test, so the list has no Start or Update. The first two entries come
    // from AddComponent on an active object, the last two from the destroy call.
    EXPECT_EQ(Journal(), (Hooks{"Now.Awake", "Now.OnEnable", "Now.OnDisable", "Now.OnDestroy"}));
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
    GameObject* object = GameObject::Create("Keep");
    // Neither call may take the transform or its object away; the refusal shows up as an error in
    // the log.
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
    // Destroy marks the children together with the parent, before the frame has ended.
    EXPECT_TRUE(child->IsBeingDestroyed());
    // The child was doomed only through its parent and not by a Destroy of its own, so leaving the
    // hierarchy in time lifts the mark.
    child->GetTransform().SetParent(nullptr);
    EXPECT_FALSE(child->IsBeingDestroyed());
    Journal().Clear();
    RunFrame();
    Ref<GameObject> childRef = child;
    EXPECT_TRUE(childRef);
    // The child goes through a full ordinary frame, the same one in which its former parent is
    // torn down.
    EXPECT_EQ(Journal(), (Hooks{"Child.FixedUpdate", "Child.Update", "Child.LateUpdate"}));
}

// Writes "<label>.<Hook>" to the journal and runs an optional action from its OnDisable or OnDestroy.
class Probe : public ComponentT<Probe> {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) {
            // The action is moved out of the field before it is called. It therefore runs at most
            // once, and the function object stays alive during the call even when the action
            // destroys this very probe.
            std::exchange(onDisable, nullptr)(*this);
        }
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            // Taken out first for the same reasons as in OnDisable.
            std::exchange(onDestroy, nullptr)(*this);
        }
    }
    std::string label;
    std::function<void(Probe&)> onDisable;
    std::function<void(Probe&)> onDestroy;

private:
    // Without a label the object's name is used, read anew for each hook. On an active object
    // Awake runs inside AddComponent, before the caller can set a label, so a label set afterwards
    // would spread one probe's entries over two names.
    void Note(const char* hook) { Journal().Note((label.empty() ? Name() : label) + "." + hook); }
};

std::size_t CountOf(const std::string& entry) {
    return Journal().Count(entry);
}

std::ptrdiff_t IndexOf(const std::string& entry) {
    return Journal().IndexOf(entry);
}

// No object is freed after its Awake without its OnDestroy, nor after its OnEnable without its
// OnDisable (each once, OnDisable first).
void ExpectFullTeardown(const std::string& label) {
    SCOPED_TRACE(label);
    const std::size_t awakes = CountOf(label + ".Awake");
    EXPECT_EQ(CountOf(label + ".OnDestroy"), awakes);
    EXPECT_EQ(CountOf(label + ".OnDisable"), CountOf(label + ".OnEnable"));
    // The order is compared only when each hook ran once. An object that never woke has no entries
    // to put in order, and for repeated hooks a single index would not tell which pair it belongs
    // to.
    if (CountOf(label + ".OnEnable") == 1 && awakes == 1) {
        EXPECT_LT(IndexOf(label + ".OnDisable"), IndexOf(label + ".OnDestroy"));
    }
}

// An object that comes under a parent from the parent's own teardown hooks goes with it, torn down
// fully (or never woken).
TEST_F(DestroyTest, ObjectsArrivingUnderADyingParentFromItsHooksAreTornDown) {
    // The flag fromDisable picks the hook that runs the arrive action. With movesIn set, a live
    // Late is made beforehand for the action to find by name; otherwise the action makes it.
    struct Case {
        const char* name;
        bool fromDisable;
        std::function<void(Probe& parent)> arrive;
        bool movesIn = false;
    };
    const std::vector<Case> cases = {
        {"create in OnDestroy", false,
         [](Probe& p) { GameObject::Create("Late", &p.GetTransform())->AddComponent<Probe>(); }},
        {"create in OnDisable", true,
         [](Probe& p) { GameObject::Create("Late", &p.GetTransform())->AddComponent<Probe>(); }},
        {"instantiate in OnDestroy", false,
         [](Probe& p) { Object::Instantiate(Templates::Load("Test/Late"), &p.GetTransform()); }},
        {"move a live object in from OnDestroy", false,
         [](Probe& p) { GameObject::Find("Late")->GetTransform().SetParent(&p.GetTransform()); }, true},
        {"move a live object in from OnDisable", true,
         [](Probe& p) { GameObject::Find("Late")->GetTransform().SetParent(&p.GetTransform()); }, true},
    };
    for (const bool immediate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (immediate ? ", DestroyImmediate" : ", Destroy"));
            // Each case begins with a new scene and an empty journal, so that objects and counts
            // of the last one cannot leak into it.
            ResetScene();
            Journal().Clear();
            // The label is set while the template is built, before a copy wakes, so the copy's
            // hooks are noted as Late and not under its clone name.
            Templates::Register("Test/Late",
                                [](GameObject& root) { root.AddComponent<Probe>()->label = "Late"; });
            if (c.movesIn) {
                GameObject::Create("Late")->AddComponent<Probe>();
            }
            GameObject* parent = GameObject::Create("Parent");
            Probe* probe = parent->AddComponent<Probe>();
            (c.fromDisable ? probe->onDisable : probe->onDestroy) = c.arrive;
            RunFrame();
            const std::size_t before = Object::AllGameObjects(true).size();
            if (immediate) {
                Object::DestroyImmediate(parent);
            } else {
                Object::Destroy(parent);
                RunFrame();
            }
            ExpectFullTeardown("Late");
            ExpectFullTeardown("Parent");
            EXPECT_EQ(CountOf("Parent.OnDestroy"), 1u);
            // If the hook makes Late, the total falls by one, the parent. If a live Late moves in,
            // it falls by two. A newly made Late that stayed behind would keep the total at its
            // old value and break the bound.
            EXPECT_LE(Object::AllGameObjects(true).size(), before - 1) << "what arrived went with the parent";
            EXPECT_EQ(GameObject::Find("Parent"), nullptr);
        }
    }
}

TEST_F(DestroyTest, ObjectMadeUnderADyingParentAndMovedOutByTheHookLivesOn) {
    Journal().Clear();
    Probe* parent = GameObject::Create("Parent")->AddComponent<Probe>();
    parent->onDestroy = [](Probe& p) {
        GameObject::Create("Debris", &p.GetTransform())->AddComponent<Probe>();
        // Moved out before the hook returns, so Debris is no longer below Parent when the teardown
        // goes on.
        GameObject::Find("Debris")->GetTransform().SetParent(nullptr);
    };
    // Passes the object and not the probe, as destroying a component alone leaves its object in
    // place.
    Object::Destroy(&parent->GetGameObject());
    RunFrame();
    GameObject* debris = GameObject::Find("Debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_FALSE(debris->IsBeingDestroyed());
    Probe* probe = debris->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // Its short time under a dying parent must not leave the component disabled either.
    EXPECT_TRUE(probe->IsActiveAndEnabled());
    EXPECT_EQ(CountOf("Debris.OnDestroy"), 0u);
}

// Siblings removed at once from a teardown hook do not make the walk skip anyone.
TEST_F(DestroyTest, EveryEnabledComponentGetsOnDisableBeforeOnDestroyWhateverHooksDoToSiblings) {
    struct Case {
        const char* name;
        int actor;       // index of the probe whose hook acts
        bool inDisable;  // else in OnDestroy
        int victim;      // index of the sibling it destroys at once
    };
    const std::vector<Case> cases = {
        {"OnDisable removes an earlier sibling", 1, true, 0},
        {"OnDisable removes a later sibling", 1, true, 2},
        {"OnDestroy removes an earlier sibling", 1, false, 0},
        {"OnDestroy removes a later sibling", 1, false, 2},
        {"OnDisable removes itself", 1, true, 1},
    };
    for (const bool immediate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (immediate ? ", DestroyImmediate" : ", Destroy"));
            ResetScene();
            Journal().Clear();
            GameObject* object = GameObject::Create("O");
            object->SetActive(false);  // labelled before they wake
            std::vector<Ref<Probe>> probes;
            for (const char* label : {"T1", "T2", "T3", "T4"}) {
                Probe* probe = object->AddComponent<Probe>();
                probe->label = label;
                probes.emplace_back(probe);
            }
            // Wakes all four at once, so their hooks are noted as T1 to T4 and not under the
            // shared name O.
            object->SetActive(true);
            // Held as a Ref because the hook may run when the victim has already been torn down,
            // as when an OnDestroy removes an earlier sibling.
            Ref<Probe> victim = probes[static_cast<std::size_t>(c.victim)];
            auto act = [victim](Probe&) { Object::DestroyImmediate(victim); };
            Probe& actor = *probes[static_cast<std::size_t>(c.actor)];
            (c.inDisable ? actor.onDisable : actor.onDestroy) = act;
            if (immediate) {
                Object::DestroyImmediate(object);
            } else {
                Object::Destroy(object);
                RunFrame();
            }
            for (const char* label : {"T1", "T2", "T3", "T4"}) {
                ExpectFullTeardown(label);
                // Stricter than the balance checked above, which would also accept a probe with no
                // OnEnable and no OnDisable at all.
                EXPECT_EQ(CountOf(std::string(label) + ".OnDisable"), 1u) << label;
            }
        }
    }
}

// Kills the next link of a chain in its OnDestroy.
class ChainLink : public ComponentT<ChainLink> {
public:
    // The last link has an empty handle here, so this also relies on Destroy doing nothing for
    // null.
    void OnDestroy() override { Object::Destroy(next); }
    Ref<GameObject> next;
};

TEST_F(DestroyTest, ChainsOfDestroysFromDestroyHooksAllEndInTheFrame) {
    std::vector<Ref<GameObject>> chain;
    for (int i = 0; i < 300; ++i) {
        chain.emplace_back(GameObject::Create("Link" + std::to_string(i)));
    }
    // A second loop, because a link can only point at its successor once that object exists. The
    // last one gets null and ends the chain.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i]->AddComponent<ChainLink>()->next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    }
    // The test destroys just the first link. Each OnDestroy then asks for the next one, so the
    // end-of-frame work has to go on through 300 objects in a row.
    Object::Destroy(chain.front());
    RunFrame();
    EXPECT_EQ(std::count_if(chain.begin(), chain.end(), [](const Ref<GameObject>& link) { return !!link; }),
              0);
    // A long chain that does end must not be mistaken for an endless one, so the point of giving
    // up has to lie beyond 300 links.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "did not settle"));
}

// Makes a successor and destroys it from its own OnDestroy, for as long as `keepGoing` says.
class Respawner : public ComponentT<Respawner> {
public:
    // Static, so one switch reaches each successor, to which the test holds no pointer.
    static inline bool keepGoing = true;
    void OnDestroy() override {
        if (keepGoing) {
            // The new component is what gets destroyed, so its own OnDestroy carries the cycle on.
            Object::Destroy(GameObject::Create("Respawner")->AddComponent<Respawner>());
        }
    }
};

TEST_F(DestroyTest, EndlessDestroyHooksAreCutWithAnErrorNamingTheObject) {
    // Set again because a static value outlives the test that changed it.
    Respawner::keepGoing = true;
    Object::Destroy(GameObject::Create("Respawner")->AddComponent<Respawner>());
    // Returns only because the end-of-frame work gives up on the cycle and logs the error checked
    // below.
    RunFrame();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "did not settle"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "'Respawner'"));
    // With the switch off, a Respawner left over from the cut is destroyed in the next frame
    // without making a successor, so none can be found afterwards.
    Respawner::keepGoing = false;
    RunFrame();
    EXPECT_EQ(Object::FindObjectOfType<Respawner>(true), nullptr);
}

}  // namespace
}  // namespace engine
