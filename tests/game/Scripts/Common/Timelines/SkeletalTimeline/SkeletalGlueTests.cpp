/*
 * Checks how timeline clips, markers and a stand-alone controller put animations on the tracks of
 * a skeletal rig. The fixture builds a small rig in code, and the tests read the outcome back
 * through the animation state, mostly by asking Current which animation a track holds. The mixer
 * is called directly with hand-made playables where exact weights and times matter, and once
 * through a director to cover the whole path from track binding to rig. Markers reach the receiver
 * by direct notification, with no timeline running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/PlayableGraph.h"
#include "engine/anim/timeline/ScriptPlayable.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Common/Skeletal/SkeletalAnimationController.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineClip.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMarker.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineMixerBehaviour.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletalTimelineReceiver.h"
#include "game/Scripts/Common/Timelines/SkeletalTimeline/SkeletonAnimationTrack.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using namespace Common::Timelines::SkeletalTimeline;
using Common::Skeletal::AnimationConfig;
using Common::Skeletal::SkeletalAnimationController;
using engine::skeletal::AnimationReferenceAsset;
using engine::skeletal::SkeletonAnimation;
using engine::skeletal::SkeletonData;

// One bone and three animations of 0.5 s are enough, since the tests look at names, times and
// scales and not at poses. The 0.5 s is also the clip duration expected below.
std::shared_ptr<SkeletonData> MakeRig() {
    auto data = std::make_shared<SkeletonData>();
    data->AddBone(engine::skeletal::BoneData{.name = "root"});
    for (const char* name : {"idle", "fire", "reload"}) {
        data->AddAnimation(engine::skeletal::Animation(name, 0.5f));
    }
    return data;
}

class SkeletalGlueTest : public engine::testing::SceneFixture {
protected:
    // The data asset is set before Initialize, which builds the animation state and skeleton from
    // it.
    void SetUp() override {
        SceneFixture::SetUp();
        data = MakeRig();
        object = Create("Rig");
        rig = object->AddComponent<SkeletonAnimation>();
        rig->SetSkeletonDataAsset(data);
        rig->Initialize();
    }
    std::shared_ptr<const AnimationReferenceAsset> Ref(const char* name) const {
        return std::make_shared<AnimationReferenceAsset>(data, name);
    }
    // Gives an empty string when the track has no entry or the entry has no animation. A track set
    // to the empty animation reads "<empty>" instead, so the two cases stay distinct. The
    // animation state itself must exist, so after ClearState it has to be prepared again before
    // this is called.
    std::string Current(int track) const {
        auto* entry = rig->GetAnimationState()->GetCurrent(track);
        return entry != nullptr && entry->GetAnimation() != nullptr ? entry->GetAnimation()->Name() : "";
    }

    std::shared_ptr<SkeletonData> data;
    // Plain pointers to objects living in the fixture's scene; nothing here deletes them.
    engine::GameObject* object = nullptr;
    SkeletonAnimation* rig = nullptr;
};

TEST_F(SkeletalGlueTest, ClipAdvertisesLoopingOnlyWhenLoopedWithAReference) {
    struct Case {
        bool reference;
        bool loop;
        bool looping;
        double duration;
    };
    // Looping needs both the flag and a reference. Without a reference the flag alone gives no
    // looping and the duration falls to 0, while blending and clip-in are offered in all three
    // cases.
    for (const Case& c :
         {Case{true, true, true, 0.5}, Case{true, false, false, 0.5}, Case{false, true, false, 0.0}}) {
        SkeletalTimelineClip clip;
        clip.template_.loop = c.loop;
        if (c.reference) {
            clip.template_.animationReference = Ref("fire");
        }
        EXPECT_EQ(engine::HasCaps(clip.GetClipCaps(), engine::ClipCaps::Looping), c.looping);
        EXPECT_TRUE(
            engine::HasCaps(clip.GetClipCaps(), engine::ClipCaps::Blending | engine::ClipCaps::ClipIn));
        EXPECT_DOUBLE_EQ(clip.Duration(), c.duration);
    }
}

TEST_F(SkeletalGlueTest, MixerSetsWeightedClipsInInputOrderAtTheirLocalTime) {
    engine::PlayableGraph graph;
    SkeletalTimelineMixerBehaviour mixerTemplate;
    // Set before Create, which takes the template as its argument.
    mixerTemplate.trackIndex = 1;
    engine::Playable mixer =
        engine::ScriptPlayable<SkeletalTimelineMixerBehaviour>::Create(graph, mixerTemplate, 3);
    // The three inputs aim at the same track, so a later one replaces an earlier one: fire is set,
    // then reload. Idle comes last and would win if its zero weight did not rule it out.
    const struct {
        const char* name;
        float weight;
    } inputs[] = {{"fire", 0.3f}, {"reload", 0.7f}, {"idle", 0.0f}};
    for (int i = 0; i < 3; ++i) {
        SkeletalTimelineClipBehaviour clip;
        clip.animationReference = Ref(inputs[i].name);
        engine::Playable playable =
            engine::ScriptPlayable<SkeletalTimelineClipBehaviour>::Create(graph, clip);
        // A local time of 0.1 at speed 2 gives the 0.2 in the track time check below.
        playable.SetTime(0.1);
        playable.SetSpeed(2.0);
        graph.Connect(playable, mixer, i, inputs[i].weight);
    }
    // Leaves the rig without an animation state, so the mixer has to prepare it before it can set
    // anything.
    rig->ClearState();
    ASSERT_EQ(rig->GetAnimationState(), nullptr);
    mixer.GetBehaviour()->ProcessFrame(mixer, engine::FrameData{}, rig);

    ASSERT_NE(rig->GetAnimationState(), nullptr);  // prepared on the first frame
    EXPECT_EQ(Current(1), "reload");               // the zero-weight clip after it was skipped
    auto* entry = rig->GetAnimationState()->GetCurrent(1);
    EXPECT_TRUE(entry->HoldPrevious());
    EXPECT_FLOAT_EQ(entry->TimeScale(), 2.0f);
    // Local time x speed, then one fixed update step at the entry's time scale.
    EXPECT_NEAR(entry->TrackTime(), 0.2f + SkeletalTimelineMixerBehaviour::UpdateDelta * 2.0f, 1e-5f);
}

TEST_F(SkeletalGlueTest, InterfaceRigHasTrackZeroClearedOnTheFirstFrameOnly) {
    auto* uiRig = Create("Ui")->AddComponent<engine::skeletal::SkeletonGraphic>();
    uiRig->SetSkeletonDataAsset(data);
    uiRig->Initialize();
    uiRig->GetAnimationState()->SetAnimation(0, "idle", true);
    engine::PlayableGraph graph;
    SkeletalTimelineMixerBehaviour mixerTemplate;
    mixerTemplate.trackIndex = 2;
    // The mixer has no inputs and is meant for track 2, so a change on track 0 can only come from
    // its first-frame clearing.
    engine::Playable mixer =
        engine::ScriptPlayable<SkeletalTimelineMixerBehaviour>::Create(graph, mixerTemplate, 0);

    mixer.GetBehaviour()->ProcessFrame(mixer, engine::FrameData{}, uiRig);
    EXPECT_EQ(uiRig->GetAnimationState()->GetCurrent(0), nullptr);
    // Idle is put back so that a second clearing would show; it has to survive the next frame.
    uiRig->GetAnimationState()->SetAnimation(0, "idle", true);
    mixer.GetBehaviour()->ProcessFrame(mixer, engine::FrameData{}, uiRig);
    EXPECT_NE(uiRig->GetAnimationState()->GetCurrent(0), nullptr);
}

TEST_F(SkeletalGlueTest, TrackOnADirectorDrivesTheBoundRig) {
    auto timeline = std::make_shared<engine::TimelineAsset>("Shot");
    auto track = timeline->CreateTrack<SkeletonAnimationTrack>("Gun");
    auto clip = std::make_shared<SkeletalTimelineClip>();
    clip->template_.animationReference = Ref("fire");
    track->AddClip(clip, 0.0);
    auto* director = Create("Director")->AddComponent<engine::PlayableDirector>();
    // The binding is keyed by the track and made before Play, so the rig is known when the graph
    // starts.
    director->SetGenericBinding(track.get(), rig);
    director->Play(timeline);
    RunFrame();
    // No track index was set, and the clip lands on track 0.
    EXPECT_EQ(Current(0), "fire");
}

TEST_F(SkeletalGlueTest, ReceiverCarriesOutMarkers) {
    auto* receiver = object->AddComponent<SkeletalTimelineReceiver>();
    // Nobody assigned this field: the receiver found the rig on its own game object when it was
    // added.
    ASSERT_EQ(receiver->skeletonAnimation.Get(), rig);
    auto notify = [receiver](SkeletalTimelineMarker& marker) { receiver->OnNotify({}, marker, nullptr); };

    SkeletalTimelineMarker set;
    set.trackIndex = 1;
    set.animationReference = Ref("fire");
    notify(set);
    EXPECT_EQ(Current(1), "fire");
    EXPECT_EQ(set.Id(), engine::PropertyName(0));

    // Setting the empty animation leaves an entry on the track, so Current reads "<empty>" and not
    // an empty string.
    SkeletalTimelineMarker clear;
    clear.actionType = SkeletalTimelineActionType::SetEmptyAnimation;
    clear.trackIndex = 1;
    notify(clear);
    EXPECT_EQ(Current(1), "<empty>");

    SkeletalTimelineMarker flip;
    flip.actionType = SkeletalTimelineActionType::FlipX;
    // Flipping negates the present scale and does not set a fixed value, so a second flip restores
    // the start.
    const float startX = rig->GetSkeleton()->ScaleX();
    notify(flip);
    EXPECT_FLOAT_EQ(rig->GetSkeleton()->ScaleX(), -startX);
    notify(flip);
    EXPECT_FLOAT_EQ(rig->GetSkeleton()->ScaleX(), startX);

    // A marker with no animation set on it is skipped with a warning, but still applies its time scale.
    SkeletalTimelineMarker empty;
    empty.trackIndex = 3;
    empty.changeTimeScale = true;
    empty.timeScale = 0.0f;
    notify(empty);
    EXPECT_EQ(Current(3), "");
    EXPECT_FLOAT_EQ(rig->TimeScale(), 0.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "without an animation reference"));
}

TEST_F(SkeletalGlueTest, CompoundAnimationPutsLayerIOnTrackI) {
    auto* controller = object->AddComponent<SkeletalAnimationController>();
    controller->skeletonAnimation = rig;
    // The position in the list picks the track: fire goes to 0, idle to 1 and reload to 2. The
    // last number of a layer becomes the time scale of its own track entry, and the rig's overall
    // scale stays at 1.
    controller->animationConfigs = {
        {"fire", {{"fire", false, 0.0f, 1.5f}, {"idle", true, 0.0f, 1.0f}, {"reload", false, 0.0f, 0.5f}}},
        {"burst_timeout", {}},
    };
    controller->PlayAnimation("fire");
    EXPECT_EQ(Current(0), "fire");
    EXPECT_EQ(Current(1), "idle");
    EXPECT_EQ(Current(2), "reload");
    EXPECT_FLOAT_EQ(rig->GetAnimationState()->GetCurrent(0)->TimeScale(), 1.5f);
    EXPECT_FLOAT_EQ(rig->GetAnimationState()->GetCurrent(2)->TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(rig->TimeScale(), 1.0f);

    // An unknown name leaves the running tracks as they are.
    controller->PlayAnimation("unknown");
    EXPECT_EQ(Current(0), "fire");

    // No layers: frozen, tracks kept.
    controller->PlayAnimation("burst_timeout");
    EXPECT_FLOAT_EQ(rig->TimeScale(), 0.0f);
    EXPECT_EQ(Current(0), "fire");
}

TEST_F(SkeletalGlueTest, DefaultAnimationPlaysOnEnableWhenAsked) {
    // The object is inactive while the component is added and filled in. Otherwise the component
    // would be enabled before its fields were set, and there would be no default animation to
    // play.
    object->SetActive(false);
    auto* controller = object->AddComponent<SkeletalAnimationController>();
    controller->skeletonAnimation = rig;
    controller->animations = {AnimationConfig{"idle", true, 0.0f, 1.0f}};
    controller->isResetOnEnable = true;
    object->SetActive(true);
    EXPECT_EQ(Current(0), "idle");
}

}  // namespace
