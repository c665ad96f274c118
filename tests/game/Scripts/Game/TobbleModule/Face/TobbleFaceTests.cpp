#include <gtest/gtest.h>

#include <any>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/TobbleServices/TobbleSpeechService.h"
#include "game/Scripts/Game/TobbleModule/Face/SlabberController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

class TobbleFaceTest : public FaceFixture {};

// Set-up: a voice group of the speech service with its pitch at 1 on both sources, the mood's
// mouth on a silent face, and 0.5 s on a forced greeting that replaces a speech already playing,
// whose voice reaches the audio back-end.
TEST_F(TobbleFaceTest, TheGreetingComesHalfASecondAfterSetUpAndReplacesARunningSpeech) {
    Face& face = SpawnFace();
    ASSERT_NE(face.VoiceGroup(), nullptr);
    EXPECT_EQ(face.VoiceGroup()->Name().rfind("Tobble_", 0), 0u) << face.VoiceGroup()->Name();
    EXPECT_EQ(SpeechSource().OutputAudioMixerGroup(), face.VoiceGroup());
    EXPECT_EQ(SleepSource().OutputAudioMixerGroup(), face.VoiceGroup());
    EXPECT_TRUE(SpeechSource().IgnoreListenerPause());
    float pitch = 0.0f;
    EXPECT_TRUE(face.VoiceGroup()->GetAudioMixer()->GetFloat(face.VoiceGroup()->Name() + "Pitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(Mouth().GetSprite(), engine::Resources::Load<engine::Sprite>("Sprites/Character/Mouth"));
    EXPECT_GE(face.NextPhraseIdleTime(), 6.0f);
    EXPECT_LE(face.NextPhraseIdleTime(), 11.0f);

    RunSeconds(0.2);
    auto bored = std::dynamic_pointer_cast<engine::TimelineAsset>(Timeline("Speech_Bored"));
    ASSERT_TRUE(face.PlaySpeechAnimation(bored, false));
    EXPECT_EQ(Playing(), bored);
    RunSeconds(0.36);
    EXPECT_EQ(Playing(), Timeline("Speech_Hello"));
    EXPECT_EQ(face.CurrentStateType(), State::Speaking);
    RunFrames(2);
    EXPECT_TRUE(SpeechSource().IsPlaying());
    ASSERT_FALSE(audio->Voices().empty());
    EXPECT_GT(audio->Voices().front().gain, 0.0f);

    // The speech's own stop marker ends it; the face falls silent and shows the mood again.
    RunSeconds(1.0);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(Mouth().GetSprite(), engine::Resources::Load<engine::Sprite>("Sprites/Character/Mouth"));
}

// The idle phrase comes after a quiet spell; a held lock stops the clock, and a hit restarts it.
TEST_F(TobbleFaceTest, AnIdlePhraseFollowsAQuietSpellUnlessALockIsHeld) {
    Face& face = SpawnFace();
    RunSeconds(1.5);  // the greeting is over
    ASSERT_EQ(face.CurrentStateType(), State::Silent);
    face.LockIdleSpeeches("Water");
    face.LockIdleSpeeches("Water");
    const float held = face.CurrentPhraseIdleTime();
    RunSeconds(12.0);
    EXPECT_FLOAT_EQ(face.CurrentPhraseIdleTime(), held);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    face.UnlockIdleSpeeches("Water");
    EXPECT_TRUE(face.CanPlayIdleSpeeches());
    face.ResetPhraseIdleTime();

    const float due = face.NextPhraseIdleTime();
    RunSeconds(due - 0.1);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    RunSeconds(0.2);
    EXPECT_EQ(face.CurrentStateType(), State::Speaking);
    const auto spoken = Playing();
    EXPECT_TRUE(spoken == Timeline("Speech_Bored") || spoken == Timeline("Speech_Yawn"));
    EXPECT_LT(face.CurrentPhraseIdleTime(), 0.1f);
    EXPECT_GE(face.NextPhraseIdleTime(), 6.0f);
    // The clock stands still while speaking.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(face.CurrentPhraseIdleTime(), 0.0f);
}

// Two hits 0.1 s apart: the mood falls two levels with the rise held off after each; the second hit
// cancels the first reaction and starts none of its own (damage speeches are blocked) while the
// first hit's speech goes on. A hit at VerySad keeps the mood and still resets the timer.
TEST_F(TobbleFaceTest, TwoQuickHitsLowerTheMoodTwiceAndTheSecondOnlyCancelsTheFirstReaction) {
    Face& face = SpawnFace();
    RunSeconds(1.5);
    ASSERT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodNeutral);
    auto* head = &Data(E::Head);

    face.PlayDamageReaction(DamageTypes::Default, P(E::Head).Rigidbody()->Position() + engine::Vector2(0, 1),
                            head, false);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodSad);
    EXPECT_FLOAT_EQ(MoodOf().IncreaseMoodTimer(), -2.0f);
    ASSERT_EQ(face.CurrentStateType(), State::Speaking);
    const auto hit = Playing();
    EXPECT_TRUE(hit == Timeline("Speech_OwHead") || hit == Timeline("Speech_Ouch") ||
                hit == Timeline("Speech_Oof"));
    const auto first = face.DamageSpeechFuture();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(face.CanPlayDamageSpeech());

    RunSeconds(0.1);
    face.PlayDamageReaction(DamageTypes::Acid, {0.0f, 1.0f}, &Data(E::Body), false);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVerySad);
    EXPECT_FLOAT_EQ(MoodOf().IncreaseMoodTimer(), -2.0f);
    EXPECT_TRUE(first->isCancelled());
    EXPECT_EQ(face.DamageSpeechFuture(), nullptr);
    EXPECT_EQ(Playing(), hit);

    face.PlayDamageReaction(DamageTypes::Acid, {0.0f, 1.0f}, &Data(E::Body), false);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVerySad);
    EXPECT_FLOAT_EQ(MoodOf().IncreaseMoodTimer(), -2.0f);

    // Once the hit speech has ended the silent face shows the very sad mouth; a None hit changes nothing.
    RunSeconds(1.0);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(Mouth().GetSprite(),
              engine::Resources::Load<engine::Sprite>("Sprites/Character/Mouths/Mimic_3_b"));
    const int reactions = face.DamageReactionsCount();
    face.PlayDamageReaction(DamageTypes::None, {}, head, true);
    EXPECT_EQ(face.DamageReactionsCount(), reactions);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVerySad);
}

// The mood rises one level per its delay up to Happy and no further unless allowed; a SetMood while
// speaking keeps the speech's mouth until the face falls silent.
TEST_F(TobbleFaceTest, TheMoodRisesToHappyAndAMoodSetWhileSpeakingShowsWhenSilent) {
    Face& face = SpawnFace();
    RunSeconds(1.5);
    MoodOf().SetIncreaseMoodTimer(0.0f);
    RunSeconds(5.1);  // Neutral lasts 5 s
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodHappy);
    MoodOf().SetIncreaseMoodTimer(0.0f);
    RunSeconds(8.1);  // Happy lasts 8 s: it stays
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodHappy);
    face.IsVeryHappyMoodAllowed = true;
    MoodOf().SetIncreaseMoodTimer(7.99f);
    RunFrames(1);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVeryHappy);

    auto ouch = std::dynamic_pointer_cast<engine::TimelineAsset>(Timeline("Speech_Ouch"));
    ASSERT_TRUE(face.PlaySpeechAnimation(ouch, true));
    RunFrames(2);
    const auto speaking = Mouth().GetSprite();
    MoodOf().SetMood(Mood::TobbleMoodSad);
    EXPECT_EQ(Mouth().GetSprite(), speaking);
    RunSeconds(0.6);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(Mouth().GetSprite(),
              engine::Resources::Load<engine::Sprite>("Sprites/Character/Mouths/Mimic_3"));
}

// Dead is sticky until the character's reset; a respawn brings the mood back to Neutral.
TEST_F(TobbleFaceTest, DeadIgnoresEverySwitchUntilTheResetAndARespawnResetsTheMood) {
    Face& face = SpawnFace();
    RunSeconds(1.5);
    MoodOf().SetMood(Mood::TobbleMoodSad);
    face.SetState(State::Dead, false);
    EXPECT_EQ(face.CurrentStateType(), State::Dead);
    EXPECT_EQ(Playing(), Timeline("Speech_Dead"));
    face.SetState(State::Silent, true);
    face.SetState(State::Speaking, true);
    EXPECT_EQ(face.CurrentStateType(), State::Dead);

    tobble->Reset(false);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodSad);
    face.SetState(State::Dead, false);
    tobble->Reset(true);
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    EXPECT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodNeutral);
}

// Regained focus greets unforced, only without locks and not over a running speech; an eating
// timeline bypasses the speech refusals and leaves the last speech as it was.
TEST_F(TobbleFaceTest, RegainedFocusGreetsOnlyWithoutLocksAndEatingBypassesTheRefusals) {
    Face& face = SpawnFace();
    RunSeconds(1.5);
    using Basement::GEvent;
    using Common::Events::CommonEvents;
    face.LockIdleSpeeches("Tobble_Sleeps");
    GEvent::Call(CommonEvents::gameFocus, std::any(true));
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    face.UnlockIdleSpeeches("Tobble_Sleeps");
    GEvent::Call(CommonEvents::gameFocus, std::any(false));
    EXPECT_EQ(face.CurrentStateType(), State::Silent);
    GEvent::Call(CommonEvents::gameFocus, std::any(true));
    EXPECT_EQ(face.CurrentStateType(), State::Speaking);
    EXPECT_EQ(Playing(), Timeline("Speech_Hello"));

    auto bored = std::dynamic_pointer_cast<engine::TimelineAsset>(Timeline("Speech_Bored"));
    EXPECT_FALSE(face.PlaySpeechAnimation(bored, false));  // speaking, not forced
    face.IsAnimatedSpeechEnabled = false;
    EXPECT_FALSE(face.PlaySpeechAnimation(bored, true));
    const auto last = face.LastSpeechTimeline();
    auto whimper = std::dynamic_pointer_cast<engine::TimelineAsset>(Timeline("Speech_Whimper"));
    face.PlayEatAnimation(whimper);
    EXPECT_EQ(Playing(), whimper);
    EXPECT_EQ(face.LastSpeechTimeline(), last);
    face.IsAnimatedSpeechEnabled = true;

    // Stopping at once clears the director and restores the speech volume; paused, nothing stops.
    SpeechSource().SetVolume(0.3f);
    face.PauseAnimations();
    face.StopSpeechAnimation(0.0f);
    EXPECT_NE(Director().GetPlayableAsset(), nullptr);
    face.ResumeAnimations();
    face.StopSpeechAnimation(0.0f);
    EXPECT_EQ(Director().GetPlayableAsset(), nullptr);
    EXPECT_FLOAT_EQ(SpeechSource().Volume(), 1.0f);
}

}  // namespace
}  // namespace TobbleTests

namespace TobbleTests {
namespace {

// The drool hangs straight down on every Updater pass while enabled, and is left alone when disabled.
TEST_F(TobbleFaceTest, TheDroolHangsStraightDownWhileEnabled) {
    engine::GameObject* head = Create("Head");
    engine::GameObject* drool = Create("Drool", &head->GetTransform());
    auto* slabber = drool->AddComponent<Qel::Game::Face::SlabberController>();
    head->GetTransform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, 40.0f));
    auto& updater = Common::UpdaterSystem::Updater::Instance();
    updater.CustomUpdate(0.02f);
    EXPECT_NEAR(drool->GetTransform().EulerAngles().z, 270.0f, 0.01f);
    slabber->SetEnabled(false);
    head->GetTransform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, 10.0f));
    updater.CustomUpdate(0.02f);
    EXPECT_NEAR(drool->GetTransform().EulerAngles().z, 240.0f, 0.01f);  // its local turn is kept
}

}  // namespace
}  // namespace TobbleTests

namespace TobbleTests {
namespace {

// Dropping the face gives its voice group back to the speech service, after the groups still free.
TEST_F(TobbleFaceTest, DroppingTheFaceGivesItsVoiceGroupBack) {
    Face& face = SpawnFace();
    const auto group = face.VoiceGroup();
    ASSERT_NE(group, nullptr);
    auto service = std::dynamic_pointer_cast<Game::GameServices::TobbleServices::TobbleSpeechService>(
        Game::GameServices::TobbleServices::TobbleSpeechService::Resolve());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->UsedGroups(), (std::vector{group}));
    tobble->Drop();
    EXPECT_TRUE(service->UsedGroups().empty());
    EXPECT_EQ(service->FreeGroups().back(), group);
}

}  // namespace
}  // namespace TobbleTests
