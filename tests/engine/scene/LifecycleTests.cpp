/*
 * Pins down which hooks a component receives, and in what order, as objects are created, copied,
 * switched, moved and destroyed. Recorder components write entries such as "A.Awake" to one shared
 * Journal, so each test that compares it clears it first. The table cases arrange a scene, clear
 * the journal, act, run one frame and compare the whole list. The later tests use small components
 * of their own to look at hooks that change state while the engine is waking objects or going
 * through a per-frame pass.
 */
#include <functional>
#include <string>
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

// A parent "P" with a recorder and one child "C" with a recorder, built as a template so that each
// case can choose how the hierarchy comes to life.
void BuildPair(GameObject& root) {
    root.AddComponent<Recorder>();
    GameObject::Create("C", &root.GetTransform())->AddComponent<Recorder>();
}

// Renaming comes after Instantiate has returned, so the wake hooks of the parent are logged as
// "P(Clone)" and its Start, one frame later, as "P".
GameObject* LivePair() {
    Templates::Register("Test/P", BuildPair);
    GameObject* copy = Object::Instantiate(Templates::Load("Test/P"));
    copy->SetName("P");
    return copy;
}

struct LifecycleCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void()> arrange;  // journal is cleared after this
    std::function<void()> act;      // followed by one frame
    // The complete journal in order. An empty list means that no hook may run.
    Hooks expected;
};

class LifecycleTableTest : public SceneFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTableTest, ProducesHookSequence) {
    const LifecycleCase& c = GetParam();
    Journal().Clear();
    // The arranged scene gets a frame of its own, so that Start has already run for active
    // components and does not show up among the hooks of the act step.
    if (c.arrange) {
        c.arrange();
        RunFrame();
    }
    Journal().Clear();
    c.act();
    // Brings in the hooks that wait for a frame, such as Start.
    RunFrame();
    EXPECT_EQ(Journal(), c.expected);
}

// Finds active objects only. Cases that deal with an inactive object search by type with inactive
// ones included.
GameObject* Named(const char* name) {
    return GameObject::Find(name);
}

// Waking and switching go from parent to child, but destroying goes from child to parent, with all
// OnDisable calls ahead of the first OnDestroy. A child that is already inactive gets no second
// OnDisable when its parent is switched off. Awake and Start do not repeat when an object that has
// started comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTableTest,
    ::testing::Values(
        LifecycleCase{"AddToActive",
                      nullptr,
                      [] { GameObject::Create("A")->AddComponent<Recorder>(); },
                      {"A.Awake", "A.OnEnable", "A.Start"}},
        LifecycleCase{"AddToInactiveWakesAtActivation",
                      nullptr,
                      [] {
                          GameObject* a = GameObject::Create("A");
                          a->SetActive(false);
                          a->AddComponent<Recorder>();
                          // The marker splits the journal: a hook that ran when the component was
                          // added to the inactive object would stand before it.
                          Journal().Note("--activate");
                          a->SetActive(true);
                      },
                      {"--activate", "A.Awake", "A.OnEnable", "A.Start"}},
        LifecycleCase{"InstantiateWakesParentFirst",
                      nullptr,
                      [] { LivePair(); },
                      {"P(Clone).Awake", "P(Clone).OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start"}},
        LifecycleCase{"DeactivateCascadesParentFirst",
                      [] { LivePair(); },
                      [] { Named("P")->SetActive(false); },
                      {"P.OnDisable", "C.OnDisable"}},
        LifecycleCase{"ReactivateCascades",
                      [] {
                          LivePair();
                          // Both components must start before P is switched off, or a Start would
                          // still be due when it comes back. The lambda is no member of the
                          // fixture, so it calls the driver directly.
                          FrameDriver::RunFrame(SceneFixture::DefaultDelta);
                          // From here on P cannot be found by name, so the act step takes the
                          // first object of a search that includes inactive ones.
                          Named("P")->SetActive(false);
                      },
                      [] { Object::FindObjectOfType<GameObject>(true)->SetActive(true); },
                      {"P.OnEnable", "C.OnEnable"}},
        LifecycleCase{"InactiveChildStaysOut",
                      [] { LivePair()->GetTransform().GetChild(0)->GetGameObject().SetActive(false); },
                      [] { Named("P")->SetActive(false); },
                      {"P.OnDisable"}},
        LifecycleCase{"DestroyDisablesThenDestroysChildrenFirst",
                      [] { LivePair(); },
                      [] { Object::Destroy(Named("P")); },
                      {"C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}},
        LifecycleCase{"DestroyComponentAlone",
                      [] { LivePair(); },
                      [] { Object::Destroy(Named("P")->GetComponent<Recorder>()); },
                      {"P.OnDisable", "P.OnDestroy"}},
        LifecycleCase{"DisableAndEnableBehaviour",
                      [] { LivePair(); },
                      [] {
                          Recorder* r = Named("P")->GetComponent<Recorder>();
                          // Both calls take effect at once and are logged as a pair, although the
                          // component ends up as it began. Having started already, it gets no
                          // second Start.
                          r->SetEnabled(false);
                          r->SetEnabled(true);
                      },
                      {"P.OnDisable", "P.OnEnable"}},
        LifecycleCase{"ReparentUnderActiveParentWakes",
                      [] {
                          GameObject* idle = GameObject::Create("Idle");
                          idle->SetActive(false);
                          // A is active itself but lies below an inactive parent, so its recorder
                          // has not woken yet.
                          GameObject::Create("A", &idle->GetTransform())->AddComponent<Recorder>();
                          GameObject::Create("Work");
                      },
                      [] {
                          // Relies on Idle, the first object made, also being the first one
                          // listed.
                          GameObject* idle = Object::FindObjectsOfType<GameObject>(true).front();
                          Transform* a = idle->GetTransform().GetChild(0);
                          // The move makes A active in the hierarchy for the first time, which is
                          // what brings Awake.
                          a->SetParent(&Named("Work")->GetTransform(), true);
                      },
                      {"A.Awake", "A.OnEnable", "A.Start"}},
        LifecycleCase{"NeverWokenObjectDestroysSilently",
                      [] {
                          GameObject* a = GameObject::Create("A");
                          // Switched off before the recorder is added, so Awake never runs, and a
                          // component that never woke gets neither OnDisable nor OnDestroy.
                          a->SetActive(false);
                          a->AddComponent<Recorder>();
                      },
                      [] { Object::Destroy(Object::FindObjectOfType<GameObject>(true)); },
                      {}},
        LifecycleCase{"DisabledBeforeStartStartsWhenEnabled",
                      nullptr,
                      [] {
                          Recorder* r = GameObject::Create("A")->AddComponent<Recorder>();
                          // Disabled before its first frame, the component misses Start in the
                          // frame that follows.
                          r->SetEnabled(false);
                      },
                      {"A.Awake", "A.OnEnable", "A.OnDisable"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& param) { return std::string(param.param.name); });

class LifecycleTest : public SceneFixture {};

TEST_F(LifecycleTest, StartRunsOnceInCreationOrderBeforeAnyUpdate) {
    Journal().Clear();
    GameObject* b = GameObject::Create("B");
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    // Start order follows the creation of components: A comes first although B's object was made
    // earlier and B's recorder woke earlier. The frames flag makes a recorder log its per-frame
    // hooks as well.
    a->AddComponent<Recorder>()->frames = true;  // created first, woken last
    b->AddComponent<Recorder>()->frames = true;
    a->SetActive(true);
    // Drops the Awake and OnEnable entries so that the comparison begins with Start.
    Journal().Clear();
    // A second frame shows that Start is not repeated, and each frame brings one FixedUpdate.
    RunFrames(2);
    // Updates follow the order in which behaviours started.
    EXPECT_EQ(Journal(), (Hooks{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                "B.Update", "A.LateUpdate", "B.LateUpdate", "A.FixedUpdate", "B.FixedUpdate",
                                "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// Waking happens inside AddComponent and Instantiate, so the caller sees an initialised component.
class SpawnOnEnable : public ComponentT<SpawnOnEnable> {
public:
    void OnEnable() override { spawned = GameObject::Create("Spawned"); }
    Ref<GameObject> spawned;
};

TEST_F(LifecycleTest, WakeRunsBeforeAddComponentAndInstantiateReturn) {
    // No frame is run in this test, so the reference can only have been set within the call
    // itself.
    SpawnOnEnable* added = GameObject::Create("A")->AddComponent<SpawnOnEnable>();
    EXPECT_TRUE(added->spawned);

    Templates::Register("Test/Spawner", [](GameObject& root) { root.AddComponent<SpawnOnEnable>(); });
    GameObject* prefab = Templates::Load("Test/Spawner");
    SpawnOnEnable* dormant = prefab->GetComponent<SpawnOnEnable>();
    ASSERT_NE(dormant, nullptr);
    EXPECT_FALSE(dormant->spawned) << "templates never wake";
    // The template's own reference is still empty, so what the copy holds must come from its own
    // OnEnable.
    SpawnOnEnable* copied = Object::Instantiate(prefab)->GetComponent<SpawnOnEnable>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->spawned);
}

// A component that deactivates its own object while waking must not receive OnEnable afterwards.
class HideOnAwake : public ComponentT<HideOnAwake, Recorder> {
public:
    void Awake() override {
        // Logs the hook before the object is switched off. Hooks not overridden here still come
        // from Recorder and are logged too.
        Recorder::Awake();
        GetGameObject().SetActive(false);
    }
};

TEST_F(LifecycleTest, HookChangingStateDuringWakeIsRespected) {
    Journal().Clear();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<HideOnAwake>();
    RunFrame();
    EXPECT_EQ(Journal(), (Hooks{"A.Awake"}));
    // Awake has been used up by the first wake, so the object now stays active and goes on with
    // OnEnable and Start.
    a->SetActive(true);
    RunFrame();
    EXPECT_EQ(Journal(), (Hooks{"A.Awake", "A.OnEnable", "A.Start"}));
}

// Counts the per-frame calls it gets.
class Counter : public ComponentT<Counter> {
public:
    void FixedUpdate() override { ++calls[0]; }
    void Update() override { ++calls[1]; }
    void LateUpdate() override { ++calls[2]; }
    // One count per pass, with the same numbers as Toggler::hook: 0 for FixedUpdate, 1 for Update
    // and 2 for LateUpdate.
    int calls[3] = {0, 0, 0};
};

// In one of its per-frame hooks, switches its target off and on again, as a pool does when it
// takes back an object and hands it out in the same call.
class Toggler : public ComponentT<Toggler> {
public:
    void FixedUpdate() override { Toggle(0); }
    void Update() override { Toggle(1); }
    void LateUpdate() override { Toggle(2); }
    // Set after creation, so Toggle does nothing while it is empty.
    Ref<Counter> target;
    int hook = 0;
    bool deactivate = false;

private:
    void Toggle(int pass) {
        if (pass != hook || !target) {
            return;
        }
        // Covers both ways of leaving and rejoining the pass, through the object or through the
        // component alone. The target is enabled again before the hook returns.
        if (deactivate) {
            target->GetGameObject().SetActive(false);
            target->GetGameObject().SetActive(true);
        } else {
            target->SetEnabled(false);
            target->SetEnabled(true);
        }
    }
};

// At most one call per component per pass. The rule for a component enabled during a pass: it gets
// its call in this pass when it had none yet (it went back to the end of the list), else in the next.
TEST_F(LifecycleTest, SwitchedOffAndOnDuringAPassIsCalledOncePerPass) {
    // Three hooks, two ways of switching and two creation orders make 12 combinations.
    for (int hook = 0; hook < 3; ++hook) {
        for (const bool deactivate : {false, true}) {
            for (const bool togglerFirst : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "hook " << hook << (deactivate ? " deactivate" : " disable")
                             << (togglerFirst ? " toggler first" : " target first"));
                // Clears away the pair of the previous round, whose toggler would otherwise keep
                // running.
                ResetScene();
                // Behaviours are called in the order they started, which is the order they were made.
                Toggler* toggler =
                    togglerFirst ? GameObject::Create("Toggler")->AddComponent<Toggler>() : nullptr;
                Counter* target = GameObject::Create("Target")->AddComponent<Counter>();
                // Making the toggler now puts it behind the target, so the target has had its call
                // when it is switched for the first time.
                if (toggler == nullptr) {
                    toggler = GameObject::Create("Toggler")->AddComponent<Toggler>();
                }
                toggler->target = target;
                toggler->hook = hook;
                toggler->deactivate = deactivate;
                RunFrames(3);  // one physics step a frame
                // A repeated call within a pass would push a count above 3 and a lost one would
                // leave it below. The passes without switching are checked as well.
                EXPECT_EQ(target->calls[0], 3);
                EXPECT_EQ(target->calls[1], 3);
                EXPECT_EQ(target->calls[2], 3);
            }
        }
    }
}

}  // namespace
}  // namespace engine
