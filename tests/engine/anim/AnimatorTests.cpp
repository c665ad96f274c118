/*
 * Drives Animator through a small state machine built in code, one fixed frame at a time, and
 * checks states, sampled values and fired events. The fixture registers event methods by name,
 * builds clips and a controller, and puts the Animator on an object with a Slapper, which records
 * the calls. Events travel from a clip by function name through AnimationEventMethods to that
 * component. The last tests load a controller from JSON instead, once to play it and once to check
 * the key named in each error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimationEventMethods.h"
#include "engine/anim/animator/Animator.h"
#include "engine/storage/ContentException.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/ExpectThrow.h"

namespace engine {
namespace {

// Receives the animation events and records them, covering a method without a parameter and one
// taking the event's string.
class Slapper : public ComponentT<Slapper> {
public:
    int slaps = 0;
    std::vector<std::string> said;
    void Slap() { ++slaps; }
    void Say(const std::string& text) { said.push_back(text); }
};

// "idle" loops a 1 s clip; "slap" (0.5 s) moves the object to x = 1, calls Slap at 0.25 and
// returns to idle at its end; "hit" is reached from any state by the trigger "hit"; "fly" plays
// while the bool "fly" is set.
class AnimatorTest : public testing::SceneFixture {
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding and land
    // precisely on event and exit times such as 0.25 and 0.5.
    static constexpr double Frame = 0.125;

    void SetUp() override {
        SceneFixture::SetUp();
        // Clips refer to methods by these names only, so the names here must match the
        // functionName of the events below.
        AnimationEventMethods::Register<Slapper>("Slap", &Slapper::Slap);
        AnimationEventMethods::Register<Slapper>("Say", &Slapper::Say);

        auto idle = std::make_shared<AnimationClip>("idle");
        idle->SetLength(1.0f);
        idle->SetLooping(true);
        idle->AddEvent(AnimationEvent{.time = 0.5f, .functionName = "Say", .stringParameter = "idle"});
        slapClip = std::make_shared<AnimationClip>("slap");
        // Runs x from 0 to 1 over 0.5 s. No length is set for this clip, so its 0.5 s comes from
        // the curve.
        slapClip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
        slapClip->AddEvent(AnimationEvent{.time = 0.25f, .functionName = "Slap"});
        auto hit = std::make_shared<AnimationClip>("hit");
        hit->SetLength(0.25f);
        // The path "Arm" is matched by the name of the child object created below. A constant 0 on
        // isActive means switched off.
        hit->SetCurve("Arm", "isActive", AnimationCurve::Constant(0.0f, 0.25f, 0.0f));

        controller = std::make_shared<AnimatorController>("Test");
        controller->AddParameter("hit", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("fly", AnimatorControllerParameterType::Bool);
        AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
        layer.defaultState = "idle";
        layer.AddState("idle", idle).transitions.push_back({"fly", {{AnimatorConditionMode::If, "fly"}}});
        // No conditions, only an exit time of 1.0. That is normalised, so the transition is due
        // after one full pass, at 0.5 s.
        layer.AddState("slap", slapClip).transitions.push_back({"idle", {}, true, 1.0f});
        layer.AddState("hit", hit);
        // Shares the clip of "idle", so the controller has four states but three clips.
        layer.AddState("fly", idle).transitions.push_back({"idle", {{AnimatorConditionMode::IfNot, "fly"}}});
        layer.anyStateTransitions.push_back({"hit", {{AnimatorConditionMode::If, "hit"}}});

        GameObject* object = Create("Animated");
        arm = Create("Arm", &object->GetTransform());
        slapper = object->AddComponent<Slapper>();
        animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    void TearDown() override {
        // The registrations are static and would otherwise carry over into later tests.
        AnimationEventMethods::ClearRegistrations();
        SceneFixture::TearDown();
    }

    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    std::shared_ptr<AnimationClip> slapClip;
    std::shared_ptr<AnimatorController> controller;
    GameObject* arm = nullptr;
    Slapper* slapper = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateSamplesItsClipAndFiresItsEventOnce) {
    EXPECT_TRUE(InState("idle"));
    animator->Play("slap");
    EXPECT_TRUE(InState("slap"));
    EXPECT_TRUE(InState("Base Layer.slap"));
    // Two frames make 0.25 s. That is exactly the time of the Slap event and half of the 0.5 s
    // clip, hence x = 0.5 and a normalised time of 0.5.
    RunFrames(2, Frame);
    EXPECT_EQ(slapper->slaps, 1);
    EXPECT_FLOAT_EQ(animator->GetGameObject().GetTransform().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    RunFrames(2, Frame);  // the exit time returns to idle
    EXPECT_TRUE(InState("idle"));
    EXPECT_EQ(slapper->slaps, 1);
}

TEST_F(AnimatorTest, LoopedEventsFireEveryPassWithTheirParameter) {
    RunFrames(20, Frame);  // 2.5 s of idle
    // The event falls at 0.5, 1.5 and 2.5 s. The third lies exactly on the end of the last frame,
    // so that boundary counts as reached.
    EXPECT_EQ(slapper->said, (std::vector<std::string>{"idle", "idle", "idle"}));
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeAndByHash) {
    animator->Play(Animator::StringToHash("slap"), 0, 1.0f);
    RunFrame(Frame);
    EXPECT_TRUE(InState("idle"));  // started at its end: the exit transition is taken at once
    EXPECT_FLOAT_EQ(animator->GetGameObject().GetTransform().LocalPosition().x, 0.0f);
    // Starting at normalised time 1 skips the event at 0.25 s; events before the starting point
    // are not caught up.
    EXPECT_EQ(slapper->slaps, 0);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndBoolsHoldTheirState) {
    animator->SetTrigger("hit");
    RunFrame(Frame);
    EXPECT_TRUE(InState("hit"));
    EXPECT_FALSE(arm->ActiveSelf());  // the hit clip switches the child off
    EXPECT_FALSE(animator->GetBool("hit"));
    // Half a second is twice the length of "hit". The state has no transition out, so the animator
    // stays there even after its clip has run through.
    RunFrames(4, Frame);
    EXPECT_TRUE(InState("hit"));  // consumed: the any-state transition does not repeat

    // "hit" has no way on to "fly"; only "idle" has that transition, so the animator is put back
    // there first.
    animator->Play("idle");
    animator->SetBool("fly", true);
    RunFrames(3, Frame);
    EXPECT_TRUE(InState("fly"));
    animator->SetBool("fly", false);
    RunFrame(Frame);
    EXPECT_TRUE(InState("idle"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    animator->Play("slap");
    animator->Play("nowhere");
    EXPECT_TRUE(InState("slap"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "State could not be found"));
    animator->SetBool("CanMove", true);
    animator->SetBool("CanMove", true);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Parameter 'CanMove' does not exist."));
    // One entry for the unknown state and one for the unknown parameter: the second SetBool with
    // the same name adds none.
    EXPECT_EQ(log->Count(), 2u);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndRestartsFromTheDefaultState) {
    animator->Play("slap");
    animator->SetEnabled(false);
    // Half a second would carry "slap" past its event at 0.25 s if the animator were still
    // running.
    RunFrames(4, Frame);
    EXPECT_EQ(slapper->slaps, 0);
    animator->SetEnabled(true);
    EXPECT_TRUE(InState("idle"));
}

TEST_F(AnimatorTest, ControllerListsEachClipOnce) {
    const auto clips = controller->AnimationClips();
    // "idle" and "fly" use the same clip, which is listed once. The order follows the states, so
    // the slap clip comes second.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1], slapClip);
}

TEST_F(AnimatorTest, ControllerReadFromJsonPlaysAndCallsItsEvents) {
    const auto loaded = AnimatorController::FromJson(R"({
        "parameters": [{"name": "press", "type": 9}],
        "clips": {
            "idle": {"length": 1, "loop": true},
            "press": {"curves": [{"path": "Arm", "property": "localScale.y",
                                  "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.5}]}],
                      "events": [{"time": 0.25, "functionName": "Say", "stringParameter": "pressed"}]}
        },
        "layers": [{"defaultState": "idle", "states": [
            {"name": "idle", "motion": "idle"},
            {"name": "press", "motion": "press",
             "transitions": [{"destinationState": "idle", "hasExitTime": true, "exitTime": 1}]}],
            "anyStateTransitions": [{"destinationState": "press", "conditions": [{"mode": 1, "parameter": "press"}]}]}]
    })",
                                                     "Animators/Button.json");
    animator->SetRuntimeAnimatorController(loaded);
    animator->SetTrigger("press");
    RunFrames(3, Frame);  // 0.125 into "press" after the switch frame
    EXPECT_TRUE(InState("press"));
    EXPECT_EQ(slapper->said, std::vector<std::string>{"pressed"});
    // The curve falls from 1 to 0.5 over 0.5 s, so at 0.25 s, where the event also sits, it gives
    // 0.75.
    EXPECT_NEAR(arm->GetTransform().LocalScale().y, 0.75f, 0.05f);
    RunFrames(3, Frame);
    EXPECT_TRUE(InState("idle"));
}

TEST(AnimatorControllerJson, ErrorsNameTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each text breaks one thing: a parameter type that is refused, a motion with no such clip, a
    // transition or default state naming a state that does not exist, and a length that is not a
    // number. List items are named by index from zero, clips by their own name.
    const Case cases[] = {
        {R"({"parameters": [{"name": "x", "type": 2}]})", "parameters[0].type"},
        {R"({"layers": [{"states": [{"name": "a", "motion": "none"}]}]})", "layers[0].states[0].motion"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"destinationState": "b"}]}]}]})",
         "layers[0].states[0].transitions[0].destinationState"},
        {R"({"layers": [{"defaultState": "b", "states": [{"name": "a"}]}]})", "layers[0].defaultState"},
        {R"({"clips": {"c": {"length": "long"}}})", "clips.c.length"},
    };
    for (const Case& c : cases) {
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { AnimatorController::FromJson(c.json, "Animators/Bad.json"); },
                ::testing::Message() << "accepted " << c.json)) {
            EXPECT_EQ(error->Key(), c.key) << c.json;
        }
    }
}

}  // namespace
}  // namespace engine
