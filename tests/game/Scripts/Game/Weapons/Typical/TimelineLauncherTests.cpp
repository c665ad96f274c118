/*
 * Checks how a weapon's timeline launcher plays a named timeline on a director, reports its
 * completion, loops, stops and answers signals. The fixture supplies the director, the signal
 * receiver and a record that maps the name to a timeline, and Launcher() ties them together with
 * callbacks that write to the journal. Times are given as parts of the timeline's own length, so
 * the tests do not depend on how long the asset is. The last test leaves the launcher out and
 * reads a timeline with a random audio clip from JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/audio/AudioSource.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAudioRandomClip.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAudioTrack.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineLauncher.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineSignalReceiver.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTriggerClampAnimation.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Timelines;

// A weapon with a director, a signal receiver and a record naming one shipped timeline ("Reload").
class TimelineLauncherTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        engine::GameObject* weapon = Create("Weapon");
        director = weapon->AddComponent<engine::PlayableDirector>();
        // The director must not start by itself, so that whatever plays was started by a launcher
        // or by the test.
        director->SetPlayOnAwake(false);
        receiver = weapon->AddComponent<WeaponTimelineSignalReceiver>();
        record = Weapon(R"({"weaponEffectsConfig": {"Timelines": {"list": [{"key": "Reload",)"
                        R"( "value": "Timelines/Character/Face/Sleep"}]}}})");
        // The length is read from the loaded timeline, and the tests derive their waiting times
        // from it.
        duration = record->EffectsConfig()->Timelines["Reload"]->Duration();
    }

    // Builds a launcher on the shared director and receiver. Init comes last, after the name, the
    // loop flag and the callbacks are in place, and it gets no weapon, only the record. The caller
    // owns the result, and destroying it early is itself part of a test.
    std::unique_ptr<WeaponTimelineLauncher> Launcher(bool loop) {
        auto launcher = std::make_unique<WeaponTimelineLauncher>();
        launcher->timelineAssetName = "Reload";
        launcher->isLoop = loop;
        launcher->playableDirector = director;
        launcher->signalReceiver = receiver;
        launcher->OnStarted.Add([] { Write("started"); });
        launcher->OnCompleted.Add([] { Write("completed"); });
        launcher->Init(nullptr, record);
        return launcher;
    }

    engine::PlayableDirector* director = nullptr;
    WeaponTimelineSignalReceiver* receiver = nullptr;
    std::shared_ptr<WeaponConfig> record;
    double duration = 0.0;
};

TEST_F(TimelineLauncherTest, ARelaunchReplacesTheCompletionSoOneComesAfterTheLastLaunch) {
    // The waits below are fractions of the length, and on a very short timeline a few frames would
    // blur them.
    ASSERT_GT(duration, 0.5);
    auto launcher = Launcher(false);
    launcher->Launch(false);
    EXPECT_TRUE(launcher->IsAnimating());
    EXPECT_TRUE((director->State() == engine::PlayState::Playing));
    // With a length of D, the second launch comes at 0.5 D. The first launch would have completed
    // at D, yet at 1.25 D the journal is still empty. The second one completes at 1.5 D, so one
    // line is there at 1.75 D.
    Run(duration / 2.0);
    launcher->Launch(false);
    Run(duration * 0.75);
    // An empty journal also shows that a direct launch does not write "started". That line comes
    // from a signal.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(launcher->IsAnimating());
    Run(duration * 0.5);
    EXPECT_EQ(journal, (Journal{"completed"}));
    EXPECT_FALSE(launcher->IsAnimating());
    Run(duration * 2.0);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TimelineLauncherTest, ALoopCompletesEveryLengthUntilStoppedWhichRewindsAndClears) {
    auto launcher = Launcher(true);
    launcher->Launch(false);
    // The extra 0.1 s makes sure that the third completion has been reported, while a fourth is
    // still far off.
    Run(duration * 3.0 + 0.1);
    EXPECT_EQ(journal, (Journal{"completed", "completed", "completed"}));

    // The cast selects the base class's Stop, which is a different function from the launcher's
    // own. Calling it leaves the director playing, so code that holds only a base reference does
    // not stop the timeline this way.
    static_cast<Game::Weapons::Typical::Launchers::LauncherBase&>(*launcher)
        .Stop();  // the contract's: nothing
    EXPECT_TRUE((director->State() == engine::PlayState::Playing));
    launcher->Stop();
    EXPECT_FALSE(launcher->IsAnimating());
    EXPECT_TRUE(launcher->dropped());
    EXPECT_FALSE((director->State() == engine::PlayState::Playing));
    EXPECT_EQ(director->GetPlayableAsset(), nullptr);
    EXPECT_EQ(director->GetTime(), 0.0);
    journal.clear();
    // Two more lengths pass to show that stopping also cancelled the completion that was still
    // waiting.
    Run(duration * 2.0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimelineLauncherTest, OnlyASignalWithItsOwnNameStartsItAndAGoneLauncherHearsNothing) {
    auto launcher = Launcher(false);
    // The receiver passes the name to its listeners, and the launcher reacts only to the one equal
    // to its timeline name. "Shot" therefore writes nothing.
    receiver->React("Shot");
    receiver->React("Reload");
    EXPECT_EQ(journal, (Journal{"started"}));
    // This launch leaves a completion waiting, so that the launcher is destroyed while a callback
    // is still due.
    launcher->Launch(false);
    launcher.reset();  // the pending completion must not reach the freed launcher
    // The receiver outlives the launcher, so the launcher must have withdrawn its listener when it
    // was destroyed. A second "started" line would mean that it had not.
    receiver->React("Reload");
    Run(duration * 2.0);
    EXPECT_EQ(journal, (Journal{"started"}));
}

TEST_F(TimelineLauncherTest, TheTriggerClampGoesBackToItsStartWhenStoppedMidway) {
    engine::GameObject* trigger = Create("Trigger");
    // The start is not the origin, so a reset to zero would not pass for a return to the start.
    trigger->GetTransform().SetLocalPosition({0.2f, 0.1f, 0.0f});
    auto clamp = std::make_unique<WeaponTriggerClampAnimation>();
    clamp->triggerObject = trigger;
    clamp->targetAngle = 30.0f;
    clamp->targetPosition = {0.5f, 0.1f};
    // The plain pointer is taken before ownership moves to the launcher, because the unique
    // pointer is empty afterwards.
    WeaponTriggerClampAnimation* animation = clamp.get();
    auto launcher = Launcher(false);
    launcher->additionalAnimations.push_back(std::move(clamp));
    launcher->Launch(false);
    // After 0.16 s the animation is still under way: x has left 0.2 on its way to 0.5, and the
    // angle has left 0 on its way to 30.
    Run(0.16);
    EXPECT_TRUE(animation->IsAnimating());
    EXPECT_GT(trigger->GetTransform().LocalPosition().x, 0.25f);
    EXPECT_GT(trigger->GetTransform().LocalEulerAngles().z, 5.0f);
    launcher->Stop();
    // The position is compared right after Stop, with no frame in between, so the return has to
    // happen inside the call.
    EXPECT_EQ(trigger->GetTransform().LocalPosition(), engine::Vector3(0.2f, 0.1f, 0.0f));
    EXPECT_NEAR(trigger->GetTransform().LocalEulerAngles().z, 0.0f, 1e-4f);
    // Gives a step left over from the stopped animation time to move the trigger again, which must
    // not happen.
    Run(0.3);
    EXPECT_EQ(trigger->GetTransform().LocalPosition(), engine::Vector3(0.2f, 0.1f, 0.0f));
}

// A weapon timeline file names the weapon's audio track and its random clip (registered with the
// weapons' effects): the clip keeps its sound list and key and voices a sound of that list.
TEST_F(TimelineLauncherTest, AWeaponTimelineFileReadsTheRandomClipAndVoicesItsList) {
    // The type names in the JSON are looked up among the registered ones, so registration has to
    // come before the file is read.
    Content::WeaponEffectsContent::Register();
    const auto timeline = engine::TimelineContent::FromJson(
        R"({"tracks": [{"type": "WeaponAudioTrack", "name": "Voice",
                        "clips": [{"type": "WeaponAudioRandomClip", "start": 0, "duration": 0.5,
                                   "fields": {"audioPackKey": "Swing", "loop": true, "audioConfig":
                                              {"AudioClips": {"list": [{"key": "Swing", "value": [
                                                  "Sounds/Elements/cold_weapons/bat_hit_1",
                                                  "Sounds/Elements/cold_weapons/bat_hit_2"]}]}}}}]}]})",
        "Timelines/Weapons/Swing.json");
    ASSERT_NE(timeline, nullptr);
    const auto track = timeline->Tracks().at(0);
    EXPECT_NE(dynamic_cast<WeaponAudioTrack*>(track.get()), nullptr);
    auto* clip = dynamic_cast<WeaponAudioRandomClip*>(track->Clips().at(0)->Asset().get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->audioPackKey, "Swing");
    EXPECT_TRUE(clip->Loop());
    ASSERT_NE(clip->audioConfig, nullptr);
    const auto& list = clip->audioConfig->AudioClips["Swing"];
    ASSERT_EQ(list.size(), 2u);

    auto* source = Create("Speaker")->AddComponent<engine::AudioSource>();
    director->SetPlayableAsset(timeline);
    // The binding tells the director which object the track plays on. The clip is expected on that
    // object's audio source.
    director->SetGenericBinding(track.get(), engine::ObjectRef(&source->GetGameObject()));
    director->Play();
    RunFrame();
    ASSERT_NE(source->Clip(), nullptr);
    // The choice between the two sounds is random, so either one is accepted.
    EXPECT_TRUE(source->Clip() == list[0].Get() || source->Clip() == list[1].Get());
}

}  // namespace
}  // namespace HitTests
